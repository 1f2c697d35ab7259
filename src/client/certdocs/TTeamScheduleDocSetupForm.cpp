/*
 * Builds the running-order set-up window and adds its TEAM/SQUAD choice to the shared
 * merge-document form. Two exclusive radio buttons sit in their own box inside the base's choices
 * layout. The checked button is the stored type, and it also decides the data file probed and the
 * file name proposed. The form's factory is registered with the window registry when this file's
 * static objects are initialised. Each status report goes to the base first, then to the schedule
 * window when one is registered.
 */
#include "client/certdocs/TTeamScheduleDocSetupForm.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "client/schedule/RunningOrderLink.h"
#include "client/shell/IScheduleForm.h"
#include "client/shell/Language.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {
namespace {

// Runs during static initialisation and registers the factory under the TeamScheduleDocSetupForm
// role with stage AtStart.
const bool registered =
    WindowRegistry::registerFactory({roles::TeamScheduleDocSetupForm, 100,
                                     [] { return std::make_unique<TTeamScheduleDocSetupForm>(); },
                                     WindowRegistry::Stage::AtStart, true, std::nullopt});

const QString kTeam = QStringLiteral("TEAM");
const QString kSquad = QStringLiteral("SQUAD");

}  // namespace

TTeamScheduleDocSetupForm::TTeamScheduleDocSetupForm(QWidget* parent)
    : TEventDocSetupForm(DocSetupKind::teamSchedules(), parent),
      squadChoice_(new QRadioButton(QStringLiteral("pro Riege ein Blatt erstellen"), this)),
      teamChoice_(new QRadioButton(QStringLiteral("pro %lcTeam% ein Blatt erstellen"), this)) {
    setObjectName(roles::TeamScheduleDocSetupForm.name());
    squadChoice_->setObjectName(QStringLiteral("SquadTypeChoice"));
    teamChoice_->setObjectName(QStringLiteral("TeamTypeChoice"));
    auto* box = new QGroupBox(QStringLiteral("Typ des Ablaufplan"), this);
    auto* types = new QButtonGroup(box);
    types->addButton(squadChoice_);
    types->addButton(teamChoice_);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(squadChoice_);
    layout->addWidget(teamChoice_);
    // Index 1 places the type box after the first entry of the base's choices layout, not at its
    // top.
    choicesLayout()->insertWidget(1, box);
    // The QButtonGroup is exclusive, so once one button is checked here, chosenType yields TEAM or
    // SQUAD and no longer the empty string.
    teamChoice_->setChecked(true);
}

TTeamScheduleDocSetupForm::~TTeamScheduleDocSetupForm() = default;

void TTeamScheduleDocSetupForm::chooseType(const QString& type) {
    if (type == kTeam)
        teamChoice_->setChecked(true);
    else if (type == kSquad)
        squadChoice_->setChecked(true);
}

QString TTeamScheduleDocSetupForm::chosenType() const {
    if (teamChoice_->isChecked())
        return kTeam;
    if (squadChoice_->isChecked())
        return kSquad;
    return {};
}

void TTeamScheduleDocSetupForm::resetChoices() {
    // Restores the constructor's default of one sheet per team.
    teamChoice_->setChecked(true);
}

void TTeamScheduleDocSetupForm::typeLoaded(const QString& type) {
    chooseType(type);
}

QString TTeamScheduleDocSetupForm::dataFileFor(const QString& document) const {
    // The data file depends on the chosen type, so switching between team and squad changes which
    // file is probed.
    return RunningOrderLink{document, chosenType()}.dataFile();
}

QString TTeamScheduleDocSetupForm::proposedBaseName() const {
    // TEAM and the empty string both pass true, SQUAD passes false, so only the squad choice picks
    // the other base name.
    return replaceLanguageString(RunningOrderLink::baseName(chosenType() != kSquad));
}

int TTeamScheduleDocSetupForm::statusValue(int, const QString& type) const {
    // The owner's id is ignored; notifyStatusChange receives the running-order kind derived from
    // the stored type string instead.
    return RunningOrderLink{QString(), type}.kind();
}

void TTeamScheduleDocSetupForm::statusReported(int status, const QString& path, const QString& type,
                                               int ownerId) {
    // The base handles the status first; the schedule window is told only when the registry holds
    // one that implements IScheduleForm.
    TEventDocSetupForm::statusReported(status, path, type, ownerId);
    if (auto* schedule = WindowRegistry::instance().as<IScheduleForm>(roles::ScheduleForm))
        schedule->documentStatusChanged(status, path, type, ownerId);
}

}  // namespace plj::client
