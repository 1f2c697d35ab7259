/*
 * Lists the teams that failed the participant constraint check and can repeat that check.
 * showParticipantWarning stores the provider ids and the competition, then fills one tree row per
 * broken rule, or closes the window when there are none. reloadData hands the stored inputs to the
 * communication thread. Its command callback calls checkParticipantConstraints, and its finished
 * handler either shows the new result or reports the error and closes. A double click shows the
 * team's members in the athlete form.
 */
#include "client/participants/TTeamMemberWarningForm.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/participants/IAthleteForm.h"
#include "client/participants/TeamMemberWarningRows.h"
#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "protocol/DataRetrievalPortType.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace plj::client {

namespace {

// The variable exists so the registration runs when this file's statics are initialised.
const bool registered = WindowRegistry::registerFactory(
    {roles::TeamMemberWarningForm, 100, [] { return std::make_unique<TTeamMemberWarningForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

// The %...% markers are replaced by replaceLanguageString, as in the error caption used in
// finished.
const QString kCaption = QStringLiteral("%lcTeam_joinedSubPrefix%mitglieder prüfen");
// Each row's team id is stored under this role in column 0, and openTeam reads it back.
constexpr int kTeamIdRole = Qt::UserRole;

}  // namespace

TTeamMemberWarningForm::TTeamMemberWarningForm(QWidget* parent)
    : TPLJForm(parent),
      Label1(new QLabel(QStringLiteral("Achtung: Folgende %lcTeam_pl% entsprechen nicht den "
                                       "Vorgaben %lcAgeClass_gen_dart% %lcAgeClass_gen%"),
                        this)),
      ListView1(new QTreeWidget(this)),
      Label2(new QLabel(QStringLiteral("(Doppelklick öffnet die %lcAth_pl%übersicht "
                                       "%lcTeam_gen_dart% %lcTeam_gen%)"),
                        this)),
      CloseButton(new QPushButton(QStringLiteral("Schließen"), this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::TeamMemberWarningForm.name());
    setWindowTitle(kCaption);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setHeaderLabels(TeamMemberWarningRows::columnCaptions());
    CloseButton->setObjectName(QStringLiteral("CloseButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label2, 1);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);
    resize(720, 320);

    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { openTeam(item); });

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    CommunicationThread1->setCommandCallback(
        [](plj::ws::HttpTransport* httprio, const TCommRequest* request,
           std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
            // The static_cast relies on this thread being given only TTeamMemberCheckRequest
            // objects, which is what reloadData sends.
            const auto& req = static_cast<const TTeamMemberCheckRequest&>(*request);
            auto* answer = new TTeamMemberCheckResponse;
            // The response is set before anything else, so the finished handler gets a
            // TTeamMemberCheckResponse even when curThread is null and the call is skipped.
            response.reset(answer);
            if (curThread == nullptr)
                return;
            const auto drs = plj::ws::GetDataRetrievalPortType(
                false, TCompetitionUrlHolder::instance().getFullUrl(DRS), httprio);
            answer->invalid = drs->checkParticipantConstraints(req.providerIds, req.competitionId);
        });
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });
}

TTeamMemberWarningForm::~TTeamMemberWarningForm() = default;

void TTeamMemberWarningForm::showParticipantWarning(
    const plj::ws::checkParticipantConstraintsResponse& invalid,
    const plj::ws::IDTypes& providerIds, int competitionId) {
    // The inputs are stored first, so reloadData can repeat the same check even when this result
    // turns out empty.
    providerIds_ = providerIds;
    competitionId_ = competitionId;
    const QList<TeamMemberWarningRow> rows = TeamMemberWarningRows::rows(invalid);
    ListView1->clear();
    // An empty result closes the window instead of showing an empty list.
    if (rows.isEmpty()) {
        close();
        return;
    }
    for (const TeamMemberWarningRow& row : rows) {
        QStringList cells;
        // Cell texts such as the problem texts hold language placeholders, which are replaced cell
        // by cell.
        for (const QString& cell : row.cells)
            cells.append(replaceLanguageString(cell));
        auto* item = new QTreeWidgetItem(ListView1, cells);
        item->setData(0, kTeamIdRole, row.teamId);
    }
    for (int column = 0; column < ListView1->columnCount(); ++column)
        ListView1->resizeColumnToContents(column);
    show();
    CloseButton->setFocus();
}

void TTeamMemberWarningForm::reloadData() {
    // Zero means no check has been stored yet, so there is nothing to repeat.
    if (competitionId_ == 0)
        return;
    auto request = std::make_unique<TTeamMemberCheckRequest>();
    request->providerIds = providerIds_;
    request->competitionId = competitionId_;
    // Only a nonzero return from AddRequest is counted as a check under way for isBusy.
    if (CommunicationThread1->AddRequest(std::move(request), tm_None) != 0)
        ++pending_;
}

void TTeamMemberWarningForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                                      int exceptionId, const QStringList& parameters) {
    // The count is clamped at zero, so a finish that reloadData did not count cannot make pending_
    // negative.
    pending_ = std::max(0, pending_ - 1);
    const auto* answer = dynamic_cast<const TTeamMemberCheckResponse*>(response.get());
    // A missing or wrong-typed response is reported as a communication fault, and a server error
    // under the window's caption. In either case the window closes.
    if (!error.isEmpty() || answer == nullptr) {
        AddException(exceptionId, parameters, error,
                     answer == nullptr ? QStringLiteral("Kommunikationsfehler")
                                       : replaceLanguageString(kCaption),
                     this);
        close();
        return;
    }
    showParticipantWarning(answer->invalid, providerIds_, competitionId_);
}

void TTeamMemberWarningForm::openTeam(QTreeWidgetItem* item) {
    if (item == nullptr)
        return;
    const int teamId = item->data(0, kTeamIdRole).toInt();
    WindowRegistry& windows = WindowRegistry::instance();
    // Either form may be absent; a null pointer just skips that step.
    if (TPLJForm* dataView = windows.form(roles::DataViewForm))
        dataView->close();
    if (auto* athletes = windows.as<IAthleteForm>(roles::AthleteForm))
        athletes->showTeamMembers(teamId);
}

}  // namespace plj::client
