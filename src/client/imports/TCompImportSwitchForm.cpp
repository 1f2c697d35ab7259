/*
 * Offers the two sources of an event import as buttons, and is registered with the window registry
 * for creation at start. The file button closes this window and hands over to the window the
 * registry holds under the event import role, through its ICompImport interface. The portal button
 * opens the import page in the browser and stays disabled until the window is shown again or the
 * portal reports the hand-over.
 */
#include "client/imports/TCompImportSwitchForm.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/imports/ICompImport.h"
#include "client/shell/BrowserPages.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

// The constant exists so that the registration runs during static initialisation; its value is not
// read in this file.
const bool registered = WindowRegistry::registerFactory(
    {roles::CompImportSwitchForm, 100, [] { return std::make_unique<TCompImportSwitchForm>(); },
     WindowRegistry::Stage::AtStart, true, roles::ChooseCompetitionForm});

}  // namespace

TCompImportSwitchForm::TCompImportSwitchForm(QWidget* parent)
    : TPLJForm(parent),
      Button1(new QPushButton(QStringLiteral("Zuvor exportierte Veranstaltung aus Datei"), this)),
      Button2(
          new QPushButton(QStringLiteral("Online-Portal des Schulsportprogramms (Browser)"), this)),
      Button3(new QPushButton(QStringLiteral("Abbrechen"), this)) {
    setObjectName(roles::CompImportSwitchForm.name());
    setWindowTitle(QStringLiteral("Veranstaltung importieren"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3->setObjectName(QStringLiteral("Button3"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Importquelle wählen:"), this));
    layout->addWidget(Button1);
    layout->addWidget(Button2);
    layout->addWidget(Button3);

    // The window closes first, then the registry is asked for the file import window. If no window
    // under that role offers ICompImport, the click only closes this one.
    connect(Button1, &QPushButton::clicked, this, [this] {
        close();
        if (auto* import = WindowRegistry::instance().as<ICompImport>(roles::CompImportForm))
            import->showImportDialog();
    });
    connect(Button2, &QPushButton::clicked, this, [this] {
        // Disabled so that a second click cannot open another browser session. formShown and
        // portalImportHandedOver enable it again.
        Button2->setEnabled(false);
        // The browser session's handler makes sure the session controller exists.
        showInBrowser(this, QStringLiteral("import"), false);
    });
    connect(Button3, &QPushButton::clicked, this, &QWidget::close);
}

TCompImportSwitchForm::~TCompImportSwitchForm() = default;

// Each showing makes the portal button usable again, even if the browser was left without handing
// over an event.
void TCompImportSwitchForm::formShown() {
    Button2->setEnabled(true);
}

// Closing comes first, and the button is enabled again so the window is ready when it is next
// opened.
void TCompImportSwitchForm::portalImportHandedOver() {
    close();
    Button2->setEnabled(true);
}

}  // namespace plj::client
