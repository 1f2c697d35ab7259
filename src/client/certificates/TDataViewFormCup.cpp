// The cup layout of the compilation view: the cup result table laid out with one row per
// finisher, the filter by the number of teams with results, and the captions of the
// certificate data file.
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QTreeView>

#include "client/certificates/CupDataViewLayout.h"
#include "client/certificates/DataViewModel.h"
#include "client/certificates/TDataViewForm.h"
#include "client/certificates/TDataViewResponse.h"
#include "client/cups/TCupAthleteList.h"
#include "client/shell/CsvExport.h"
#include "client/shell/IBibAmbiguousWarning.h"
#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

// Builds the filter group: a check box and a spin box limited to 0–99, with the spin box starting
// at 0. Changing the number updates the caption and filters again; toggling the box only filters
// again. The group starts hidden.
QGroupBox* TDataViewForm::buildFilterGroup() {
    FilterGroup = new QGroupBox(QStringLiteral("Filter"), this);
    FilterGroup->setObjectName(QStringLiteral("FilterGroup"));
    FilterCheck = new QCheckBox(FilterGroup);
    FilterCheck->setObjectName(QStringLiteral("FilterCheck"));
    FilterSpin = new QSpinBox(FilterGroup);
    FilterSpin->setObjectName(QStringLiteral("FilterSpin"));
    FilterSpin->setRange(0, 99);
    FilterSpin->setValue(0);
    auto* row = new QHBoxLayout(FilterGroup);
    row->addWidget(FilterCheck, 1);
    row->addWidget(FilterSpin);
    updateFilterCaption();
    connect(FilterSpin, &QSpinBox::valueChanged, this, [this] {
        updateFilterCaption();
        applyCupFilter();
    });
    connect(FilterCheck, &QCheckBox::toggled, this, [this] { applyCupFilter(); });
    FilterGroup->hide();
    return FilterGroup;
}

// Rebuilt from the current spin value. For example, 3 gives "Nur %lcAth_pl% anzeigen, die für 3
// Finisher-%lcTeam_pl% angetreten sind" before replaceLanguageString fills the placeholders.
void TDataViewForm::updateFilterCaption() {
    FilterCheck->setText(
        replaceLanguageString(QStringLiteral("Nur %lcAth_pl% anzeigen, die für") +
                              QStringLiteral(" %1 ").arg(FilterSpin->value()) +
                              QStringLiteral("Finisher-%lcTeam_pl% angetreten sind")));
}

// Takes ownership of the cup table by moving it out of the answer, reports the cup warnings and
// passes ambiguous bibs to their window if one is registered. It then lays out the table, sets the
// order, sorts, links the certificate path, ends loading and fits the columns, in that order.
void TDataViewForm::showCupTable(TDataViewResponse& answer) {
    cupTable_ = std::move(answer.cupTable);
    cupName_ = answer.cupName;
    for (const QString& warning : answer.cupWarnings)
        AddWarning(0, {}, warning, QStringLiteral("Daten laden"), this);
    if (!answer.ambiguous.empty()) {
        if (auto* bibs =
                WindowRegistry::instance().as<IBibAmbiguousWarning>(roles::BibAmbiguousWarningForm))
            bibs->showWarning(answer.ambiguous);
    }
    applyCupFilter();
    applyCupOrder();
    sortTable();
    setCertPath(answer.certDocPath);
    setLoading(false);
    fitColumns();
}

// Does nothing until a cup table has arrived. A checked box passes the spin value as the team
// count to CupDataViewLayout::table, and an unchecked one passes no limit. While loading_ is set,
// only the model's table is replaced.
void TDataViewForm::applyCupFilter() {
    if (!cupTable_)
        return;
    std::optional<int> teams;
    if (FilterCheck->isChecked())
        teams = FilterSpin->value();
    model_->replace(CupDataViewLayout::table(*cupTable_, providers_, teams));
    if (!loading_) {
        sortTable();
        fitColumns();
        updateCertActions();
    }
}

void TDataViewForm::applyCupOrder() {
    // cupTable_ is dereferenced without a check, so this may only run once a cup table is set.
    const CupDataViewLayout::DefaultSort sort = CupDataViewLayout::defaultSort(*cupTable_);
    // A stored column order takes precedence over the layout's default primary columns. The
    // fallback always comes from the default, and the order is reset to ascending.
    primary_ = storedOrderColumns();
    if (primary_.empty())
        primary_ = sort.primary;
    fallback_ = sort.fallback;
    descending_ = false;
}

CsvColumns TDataViewForm::cupCsvLayout(bool certificate) const {
    // Names, team names and custom values stay text ("5a" is no result).
    CsvColumns layout;
    const DataViewTable& table = model_->table();
    layout.resultColumns = QList<int>();
    // A column counts as a result column only when it has a provider. All other columns stay text.
    for (int column = 0; column < table.columnCount(); ++column) {
        if (table.providerOf(column) != nullptr)
            layout.resultColumns->append(column);
    }
    if (!certificate)
        return layout;
    // The certificate document's fields: the surname is "Name" and the first team "Team", as
    // in the event's data file.
    layout.captions = table.captions();
    // Column 1 is renamed "Name" only when at least two captions exist. The first team column is
    // renamed "Team" only when its index lies within the captions, so a negative index leaves the
    // captions as they are.
    if (layout.captions.size() > 1)
        layout.captions[1] = QStringLiteral("Name");
    if (cupTable_) {
        const int team = CupDataViewLayout::firstTeamColumn(*cupTable_);
        if (team >= 0 && team < layout.captions.size())
            layout.captions[team] = QStringLiteral("Team");
    }
    return layout;
}

}  // namespace plj::client
