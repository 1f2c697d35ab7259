/*
 * Lists the global parameters that the event creation made up for templates, and lets the user end
 * the wizard and open the parameter window. The wizard hands over the list and an end callback
 * through showReplacedParameters. The button runs openParameters, which calls that callback at
 * most once and then shows the parameter window, reusing it when it is already open.
 */
#include "client/wizard/TUnmappedParameterWarningForm.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/shell/IGlobalParameterForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client::wizard {

namespace {

// Registered during static initialisation, so the registry can create this window by its role
// without any caller naming the class.
const bool registered = WindowRegistry::registerFactory(
    {roles::UnmappedParameterWarningForm, 41,
     [] { return std::make_unique<TUnmappedParameterWarningForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

}  // namespace

TUnmappedParameterWarningForm::TUnmappedParameterWarningForm(QWidget* parent)
    : TPLJForm(parent), ListView1(new QTreeWidget(this)), Button1(new QPushButton(this)) {
    setObjectName(roles::UnmappedParameterWarningForm.name());
    setWindowTitle(
        QStringLiteral("Warnung: Einige Veranstaltungsparameter konnten nicht zugeordnet werden"));
    checkDirtyDataOnClose = false;
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({QStringLiteral("Vorlage"),
                                QStringLiteral("Veranstaltungsparameter"),
                                QStringLiteral("Aktueller Wert")});
    ListView1->header()->setStretchLastSection(false);
    ListView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Button1->setObjectName(QStringLiteral("Button1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1, 1);
    layout->addWidget(Button1, 0, Qt::AlignRight);
    resize(560, 320);
    connect(Button1, &QPushButton::clicked, this, &TUnmappedParameterWarningForm::openParameters);
}

void TUnmappedParameterWarningForm::showReplacedParameters(
    const std::vector<templates::TReplacedParameter>& list, std::function<void()> endWizard) {
    // A new call replaces the callback and restores the first caption, so the button ends the
    // wizard again.
    endWizard_ = std::move(endWizard);
    Button1->setText(QStringLiteral("Wizard beenden und Veranstaltungsparameter öffnen"));
    ListView1->clear();
    for (const templates::TReplacedParameter& p : list) {
        // Rounded to a whole number for display: 2.6 shows as "3".
        new QTreeWidgetItem(ListView1,
                            {p.templateName, p.parameterName, QString::asprintf("%.0f", p.value)});
    }
    show();
}

void TUnmappedParameterWarningForm::openParameters() {
    if (endWizard_) {
        // The callback is taken out and cleared before it runs, so a second click only opens the
        // parameters. The reset is explicit because a moved-from std::function need not be empty.
        const auto end = std::move(endWizard_);
        endWizard_ = nullptr;
        end();
        Button1->setText(QStringLiteral("Veranstaltungsparameter öffnen"));
    }
    // The event's parameters, also when the window last showed those of a cup.
    WindowRegistry& windows = WindowRegistry::instance();
    if (auto* parameters = windows.as<IGlobalParameterForm>(roles::GlobalParameterForm))
        parameters->showParameters(0);
    else
        windows.show(roles::GlobalParameterForm);
}

}  // namespace plj::client::wizard
