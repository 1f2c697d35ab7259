/*
 * Drives one discipline or evaluation tab. TTemplateSelection does the data work; this class
 * connects the tab's controls to it and redraws the lists after each change. onInitPage loads the
 * catalog and, on the first call only, reports missing entries and fills the filter.
 * onActivatePage reloads the age-class section and redraws. pageMessages turns the selection's
 * check into messages, reporting each evaluation error once.
 */
#include "client/wizard/TTemplatePageInfo.h"

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "client/shell/ShellServices.h"
#include "client/templates/files/TAbstractTemplateWrapper.h"
#include "client/templates/model/CTT_AgeClassType.h"
#include "client/templates/model/TCompetitionType.h"
#include "client/wizard/TCompSetupWizardModel.h"
#include "client/wizard/TTemplateTab.h"
#include "client/wizard/TWizardContext.h"

namespace plj::client::wizard {

using Kind = TTemplateSelection::Kind;

TTemplatePageInfo::TTemplatePageInfo(TWizardContext& context, Kind kind,
                                     templates::CTT_AgeClassType& ageClass, TTemplateTab* tab)
    : TWizardPageInfo(context, (kind == Kind::Discipline ? QStringLiteral("Disziplinen ")
                                                         : QStringLiteral("Auswertungen ")) +
                                   ageClass.Name),
      selection_(kind, ageClass, context.model.catalog()),
      tab_(tab) {
    setWidget(tab);
    closeQuestion_ = lossQuestion();
    // Each connection uses tab_ as its context, so it is dropped when the tab is destroyed.
    QObject::connect(tab_->FilterComboBox, &QComboBox::currentIndexChanged, tab_,
                     [this] { refresh(); });
    QObject::connect(
        tab_->TemplateListView, &QListWidget::itemDoubleClicked, tab_,
        [this](QListWidgetItem* item) { chooseRow(tab_->TemplateListView->row(item)); });
    QObject::connect(tab_->RemoveButton, &QPushButton::clicked, tab_, [this] { removeMarked(); });
}

TTemplatePageInfo::~TTemplatePageInfo() = default;

void TTemplatePageInfo::onInitPage() {
    TWizardTemplateCatalog& catalog = context_.model.catalog();
    const bool disciplines = selection_.kind() == Kind::Discipline;
    // The catalog is shared through the model, so the templates are loaded at most once for all
    // age-class pages of the same kind.
    const bool loaded = disciplines ? catalog.disciplinesLoaded() : catalog.evaluationsLoaded();
    if (!loaded) {
        const QString wait = disciplines ? QStringLiteral("Lade Disziplinvorlagen...")
                                         : QStringLiteral("Lade Auswertungsvorlagen...");
        // The wait dialog is closed right after loading, before any errors are reported.
        Showwaitdialog(wait);
        const QStringList errors =
            disciplines ? catalog.loadDisciplines() : catalog.loadEvaluations();
        CloseWaitdialog(wait);
        const QString caption = disciplines ? QStringLiteral("Disziplinvorlagen laden")
                                            : QStringLiteral("Auswertungsvorlagen laden");
        for (const QString& e : errors)
            context_.report(caption, e);
    }
    selection_.reload();
    // Everything below runs once per page. Later inits only reload the section, so missing entries
    // are not reported again and the filter keeps its choice.
    if (!initialised_) {
        initialised_ = true;
        const templates::TCompetitionType* type = context_.model.chosenType();
        const QString typeName = type != nullptr ? type->getDisplayName() : QString();
        for (const QString& missing : selection_.missingEntries()) {
            context_.report(
                disciplines ? QStringLiteral("Disziplinvorlagen laden")
                            : QStringLiteral("Auswertungsvorlagen laden"),
                QStringLiteral("Achtung die in \"%1\" referenzierte %2 \"%3\" wurde nicht im "
                               "Vorlagenverzeichnis \"%4\" gefunden oder ist beschädigt. Bitte "
                               "ggf. Anwendung neu installieren.")
                    .arg(typeName,
                         disciplines ? QStringLiteral("Disziplin") : QStringLiteral("Auswertung"),
                         missing, catalog.folders().templatesFolder()));
        }
        // Defaults are applied only to an empty evaluation choice, so choices already made are
        // never overridden.
        if (!disciplines && selection_.selected().empty())
            selection_.selectDefaults();
        // Clearing and refilling the combo box changes its index. The blocker keeps that from
        // calling refresh() in the middle of the fill.
        const QSignalBlocker block(tab_->FilterComboBox);
        tab_->FilterComboBox->clear();
        tab_->FilterComboBox->addItems(selection_.filters());
    }
}

void TTemplatePageInfo::onActivatePage() {
    selection_.reload();
    refresh();
}

void TTemplatePageInfo::refresh() {
    const QString filter = tab_->FilterComboBox->currentText();
    // An empty text, as in a combo box that is not filled yet, falls back to the recommended
    // filter.
    rows_ = selection_.rows(filter.isEmpty() ? TTemplateSelection::kRecommended : filter);
    tab_->TemplateListView->clear();
    // rows_ holds the rows in the order they are listed, so a list row number indexes rows_
    // directly.
    for (const TTemplateSelection::Row& r : rows_) {
        auto* item = new QListWidgetItem(r.displayName, tab_->TemplateListView);
        if (r.colour)
            item->setBackground(QBrush(QColor::fromRgb(QRgb(*r.colour))));
        // Templates the type does not recommend, which only "Alle Vorlagen" lists, are shown in
        // italics.
        if (!r.recommended) {
            QFont f = item->font();
            f.setItalic(true);
            item->setFont(f);
        }
    }
    tab_->SelectedListView->clear();
    // The chosen list is filled in selected() order, so its row i is position i for deselect().
    for (const templates::TAbstractTemplateWrapper* w : selection_.selected())
        tab_->SelectedListView->addItem(w->displayName());
    tab_->updateRemoveButton();
    publish();
}

void TTemplatePageInfo::chooseRow(int row) {
    // Rejects -1 and any row beyond rows_, for example from a click on an item of an older
    // listing.
    if (row < 0 || size_t(row) >= rows_.size())
        return;
    if (selection_.select(rows_[size_t(row)].wrapper))
        refresh();
}

bool TTemplatePageInfo::choose(const QString& displayName) {
    // The current filter is searched first and then every file. The first row with that name is
    // used, and the lists are redrawn even when it was chosen already.
    for (const QString& filter : {tab_->FilterComboBox->currentText(), TTemplateSelection::kAll}) {
        const auto rows = selection_.rows(filter);
        for (const auto& r : rows) {
            if (r.displayName == displayName) {
                const bool chosen = selection_.select(r.wrapper);
                refresh();
                return chosen;
            }
        }
    }
    return false;
}

void TTemplatePageInfo::removeMarked() {
    std::vector<int> positions;
    for (const QListWidgetItem* item : tab_->SelectedListView->selectedItems())
        positions.push_back(tab_->SelectedListView->row(item));
    // Nothing is marked, so the selection and the lists stay unchanged.
    if (positions.empty())
        return;
    selection_.deselect(positions);
    refresh();
}

std::vector<TWizardMessage> TTemplatePageInfo::pageMessages() {
    TTemplateSelection::Check check = selection_.check();
    for (const QString& e : check.evaluationErrors) {
        // toldErrors_ keeps the texts already reported, so each distinct error text is reported
        // once per page, while the messages are returned on every check.
        if (!toldErrors_.contains(e)) {
            toldErrors_.insert(e);
            context_.report(QStringLiteral("Veranstaltungsbedingungen prüfen"), e);
        }
    }
    return check.messages;
}

}  // namespace plj::client::wizard
