/*
 * Shows a preview of squads built from loaded teams and lets the user create the checked ones. Two
 * spin boxes (target and maximum teams per squad) and a fill check box form the limits. Every
 * change of these runs SquadPreview::compute over the loaded age classes, teams and squads, and
 * render turns the result into a list of checked rows. A load request fills those inputs. The
 * create button sends one create request built from the checked rows and closes the window. Both
 * answers come back through finished via the communication thread.
 */
#include "client/teams/TSquadCreateForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/backend/TCommunicationThread.h"
#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/teams/SquadCreateCommands.h"
#include "client/teams/TSquadCreateRequest.h"
#include "client/teams/TSquadCreateResponse.h"

namespace plj::client {

namespace {

// Static initialization runs the registration, linking this window to roles::SquadForm; only the
// side effect of the call is wanted.
const bool registered = WindowRegistry::registerFactory(
    {roles::SquadCreateForm, 100, [] { return std::make_unique<TSquadCreateForm>(); },
     WindowRegistry::Stage::AtStart, true, roles::SquadForm});

// Preview rows begin with four fixed columns (squad, age class, action, athlete count); any
// further texts are team columns.
constexpr int kFixedColumns = 4;

}  // namespace

TSquadCreateForm::TSquadCreateForm(QWidget* parent)
    : TPLJForm(parent),
      TargetBox(new QSpinBox(this)),
      MaximumBox(new QSpinBox(this)),
      FillBox(new QCheckBox(QStringLiteral("ggf. auch bestehende Riegen auffüllen"), this)),
      PreviewList(new QTreeWidget(this)),
      LargestLabel(new QLabel(this)),
      CreateButton(new QPushButton(QStringLiteral("Gewählte Riegen erzeugen"), this)),
      PopupMenu1(new QMenu(this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::SquadCreateForm.name());
    setWindowTitle(QStringLiteral("Riegen anlegen"));
    TargetBox->setRange(0, 100);
    TargetBox->setValue(2);
    // A spin box shows its special text at its minimum, so a target of 0 reads as unlimited.
    TargetBox->setSpecialValueText(QStringLiteral("unbegrenzt"));
    MaximumBox->setRange(1, 100);
    MaximumBox->setValue(1);
    // targetChanged moves the maximum's minimum with the target, so this special text always marks
    // the lowest position rather than a fixed number.
    MaximumBox->setSpecialValueText(QStringLiteral("unbegrenzt"));
    FillBox->setChecked(true);
    PreviewList->setObjectName(QStringLiteral("PreviewList"));
    PreviewList->setRootIsDecorated(false);
    PreviewList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    PreviewList->setContextMenuPolicy(Qt::CustomContextMenu);
    PreviewList->setHeaderLabels({QStringLiteral("Riege"), QStringLiteral("%lcAgeClass%"),
                                  QStringLiteral("Aktion"), QStringLiteral("#%lcAth_pl%")});

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Richtwert %lcTeam_pl% pro Riege:"), this), 0, 0);
    grid->addWidget(TargetBox, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Maximalzahl %lcTeam_pl% pro Riege:"), this), 1, 0);
    grid->addWidget(MaximumBox, 1, 1);
    grid->addWidget(FillBox, 2, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(PreviewList, 1);
    layout->addWidget(LargestLabel);
    layout->addWidget(CreateButton);
    resize(760, 480);

    // A target change must first move the maximum's floor, so it goes through targetChanged; the
    // other two controls recompute directly.
    connect(TargetBox, &QSpinBox::valueChanged, this, [this] { targetChanged(); });
    connect(MaximumBox, &QSpinBox::valueChanged, this, [this] { recompute(); });
    connect(FillBox, &QCheckBox::toggled, this, [this] { recompute(); });
    connect(CreateButton, &QPushButton::clicked, this, &TSquadCreateForm::createChecked);
    // The menu is rebuilt on each request; its actions check or uncheck the rows selected at that
    // moment.
    connect(PreviewList, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        PopupMenu1->clear();
        PopupMenu1->addAction(QStringLiteral("markieren"), this, [this] { markSelected(true); });
        PopupMenu1->addAction(QStringLiteral("Markierung entfernen"), this,
                              [this] { markSelected(false); });
        PopupMenu1->popup(PreviewList->viewport()->mapToGlobal(p));
    });

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    // Requests are executed by SquadCreateCommands::execute, and their results arrive in finished.
    CommunicationThread1->setCommandCallback(&SquadCreateCommands::execute);
    CommunicationThread1->setOnFinished([this](std::unique_ptr<TCommResponse> response,
                                               const QString& error, int exceptionId,
                                               const QStringList& parameters, quint32 requestId) {
        finished(std::move(response), error, exceptionId, parameters, requestId);
    });
    // With the initial target of 2 the floor becomes 1, which keeps the maximum unlimited; this
    // also renders an empty preview before any data is loaded.
    targetChanged();
}

TSquadCreateForm::~TSquadCreateForm() = default;

SquadPreviewLimits TSquadCreateForm::limits() const {
    SquadPreviewLimits out;
    out.target = TargetBox->value();
    // The maximum at its lowest position means unlimited and is passed as 0. For example, a target
    // of 4 puts the floor at 3: a maximum of 3 becomes 0, while 5 stays 5.
    out.maximum = MaximumBox->value() == MaximumBox->minimum() ? 0 : MaximumBox->value();
    out.fillExisting = FillBox->isChecked();
    return out.clamped();
}

void TSquadCreateForm::targetChanged() {
    // The maximum's lowest position (one below the target) means unlimited, and stays so.
    const bool unlimited = MaximumBox->value() == MaximumBox->minimum();
    // Blocking the box's signals keeps setMinimum and setValue from recomputing; a single
    // recompute follows at the end.
    QSignalBlocker block(MaximumBox);
    // For example, a target of 3 gives a floor of 2, and a target of 0 or 1 gives a floor of 0.
    const int lowest = std::max(TargetBox->value() - 1, 0);
    MaximumBox->setMinimum(lowest);
    // An unlimited maximum follows the floor so it stays unlimited. For example, when the target
    // drops from 5 to 3, a maximum at the old floor 4 moves to 2, while a maximum of 6 is kept.
    if (unlimited || MaximumBox->value() < lowest)
        MaximumBox->setValue(lowest);
    recompute();
}

// render recreates the items, so every recompute returns all rows to checked.
void TSquadCreateForm::recompute() {
    rows_ = SquadPreview::compute(ageClasses_, teams_, squads_, limits());
    render();
}

void TSquadCreateForm::render() {
    // Clearing discards the old items together with their check marks.
    PreviewList->clear();
    int teamColumns = 0;
    int largest = 0;
    for (const TSquadListItem& row : rows_) {
        const QStringList texts = SquadPreview::rowTexts(row);
        auto* item = new QTreeWidgetItem(PreviewList);
        for (int i = 0; i < texts.size(); ++i)
            item->setText(i, replaceLanguageString(texts[i]));
        item->setCheckState(0, Qt::Checked);
        // The header gets as many team columns as the widest row has; for example, a row of 7
        // texts needs 3.
        teamColumns = std::max(teamColumns, int(texts.size()) - kFixedColumns);
        largest = std::max(largest, row.athleteCount());
    }
    QStringList headers{QStringLiteral("Riege"), QStringLiteral("%lcAgeClass%"),
                        QStringLiteral("Aktion"), QStringLiteral("#%lcAth_pl%")};
    for (int i = 0; i < teamColumns; ++i)
        headers << QStringLiteral("%lcTeam%");
    for (QString& h : headers)
        h = replaceLanguageString(h);
    PreviewList->setHeaderLabels(headers);
    for (int i = 0; i < teamColumns; ++i)
        PreviewList->setColumnWidth(kFixedColumns + i, 80);
    // The label stays empty when there are no rows.
    LargestLabel->setText(rows_.empty() ? QString()
                                        : QStringLiteral("Maximale Riegengröße: ") +
                                              QString::number(largest));
}

void TSquadCreateForm::markSelected(bool checked) {
    for (QTreeWidgetItem* item : PreviewList->selectedItems())
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TSquadCreateForm::send(std::unique_ptr<TSquadCreateRequest> request) {
    const TTransactionMode mode =
        request->kind == TSquadCreateRequest::Load ? tm_readonly : tm_readwrite;
    CommunicationThread1->AddRequest(std::move(request), mode);
}

void TSquadCreateForm::reloadData() {
    // A default-constructed request has the kind Load.
    send(std::make_unique<TSquadCreateRequest>());
}

void TSquadCreateForm::formShown() {
    reloadFormData(false);
}

// Check states are read by position. This matches rows_ because render adds one item per row, in
// order. The window closes right after sending, without waiting for the answer.
void TSquadCreateForm::createChecked() {
    std::vector<bool> checked;
    for (int i = 0; i < PreviewList->topLevelItemCount(); ++i)
        checked.push_back(PreviewList->topLevelItem(i)->checkState(0) == Qt::Checked);
    send(std::make_unique<TSquadCreateRequest>(TSquadCreateRequest::fromRows(rows_, checked)));
    close();
}

void TSquadCreateForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                                int exceptionId, const QStringList& parameters, quint32) {
    // An answer of any other type, or none, is reported as a communication error.
    auto* answer = dynamic_cast<TSquadCreateResponse*>(response.get());
    if (answer == nullptr) {
        AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
        return;
    }
    if (!error.isEmpty()) {
        AddException(exceptionId, parameters, error,
                     replaceLanguageString(answer->kind == TSquadCreateRequest::Load
                                               ? QStringLiteral("%lcTeam_pl% laden")
                                               : QStringLiteral("Riegen anlegen")),
                     this);
        // After a failed create, the data is loaded again so the preview is rebuilt from fresh
        // inputs.
        if (answer->kind == TSquadCreateRequest::Create)
            reloadFormData(false);
        return;
    }
    // A load answer replaces all three inputs and rebuilds the preview.
    if (answer->kind == TSquadCreateRequest::Load) {
        ageClasses_ = std::move(answer->ageClasses);
        teams_ = std::move(answer->teams);
        squads_ = std::move(answer->squads);
        recompute();
        return;
    }
    // A successful create refreshes the squad window if it is visible.
    WindowRegistry::instance().reloadIfVisible(roles::SquadForm, true);
}

}  // namespace plj::client
