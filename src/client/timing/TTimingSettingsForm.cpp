/*
 * Holds the timing exchange folder and the polling switch, and serves both to other windows
 * through ITimingConnector. The constructor reads the two settings, hands the folder to a
 * TimingPoller it creates, and switches polling on or off. Changes made in the dialog take effect
 * only through apply, which updates the poller and then the settings file. The poller's newRuns
 * signal calls SetNewTimingData, and an optional listener hears each polling state set afterwards.
 * holdPolling and releasePolling pass straight through to the poller.
 */
#include "client/timing/TTimingSettingsForm.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "client/platform/Prompter.h"
#include "client/platform/Settings.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/MainWindowServices.h"
#include "client/shell/SettingsKeys.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/timing/TimingExchange.h"
#include "client/timing/TimingPoller.h"

namespace plj::client {

namespace {

// Made after the choice of server and event, right before the main window shows.
const bool registered = WindowRegistry::registerFactory(
    {roles::TimingSettingsForm, 100, [] { return std::make_unique<TTimingSettingsForm>(); },
     WindowRegistry::Stage::AfterChoice, true, std::nullopt});

// Every setting of this form is kept in the section named by settings::kTimingConnector.
QString section() {
    return QString::fromLatin1(settings::kTimingConnector);
}

}  // namespace

TTimingSettingsForm::TTimingSettingsForm(QWidget* parent)
    : TTimingSettingsForm(std::make_unique<QtPollTimer>(), parent) {}

// The poller is given a function that returns the current competition id rather than the id
// itself. The form is the poller's Qt parent.
TTimingSettingsForm::TTimingSettingsForm(std::unique_ptr<PollTimer> timer, QWidget* parent)
    : TPLJForm(parent),
      poller_(new TimingPoller(
          std::move(timer), [] { return getCompetitionId(false); }, this)) {
    setObjectName(roles::TimingSettingsForm.name());
    setWindowTitle(QStringLiteral("Zeitmessungseinstellungen"));
    build();
    connect(poller_, &TimingPoller::newRuns, this, [] { SetNewTimingData(); });

    folder_ = ReadIniStr(section(), QString::fromLatin1(settings::kExchangeFolder), QString());
    poller_->setFolder(folder_);
    // Any stored value above 0 enables polling, and the value is written back normalised: a stored
    // 5 becomes 1, and a missing key is written as 0.
    setPolling(ReadIniInteger(section(), QString::fromLatin1(settings::kEnablePolling), 0) > 0);
    WriteIniInteger(section(), QString::fromLatin1(settings::kEnablePolling),
                    pollingEnabled() ? 1 : 0);
    showSettings();
}

TTimingSettingsForm::~TTimingSettingsForm() = default;

void TTimingSettingsForm::build() {
    auto* layout = new QGridLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Zeitmessungsanbindung mit DLV-Austauschformat (experimentell):"),
                   this),
        0, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Austauschordner:"), this), 1, 0);
    FolderEdit = new QLineEdit(this);
    FolderEdit->setObjectName(QStringLiteral("FolderEdit"));
    // The edit is read-only, so its text changes only through showSettings and chooseFolder.
    FolderEdit->setReadOnly(true);
    layout->addWidget(FolderEdit, 1, 1);
    auto* choose = new QPushButton(QStringLiteral("Auswählen"), this);
    choose->setObjectName(QStringLiteral("ChooseButton"));
    layout->addWidget(choose, 1, 2);
    PollingCheck = new QCheckBox(QStringLiteral("Kontinuierlich auf neue Datenprüfen"), this);
    PollingCheck->setObjectName(QStringLiteral("PollingCheck"));
    layout->addWidget(PollingCheck, 2, 0, 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* applyButton = new QPushButton(QStringLiteral("Übernehmen"), this);
    applyButton->setObjectName(QStringLiteral("ApplyButton"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(applyButton);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 3, 0, 1, 3);

    connect(choose, &QPushButton::clicked, this, &TTimingSettingsForm::chooseFolder);
    connect(applyButton, &QPushButton::clicked, this, &TTimingSettingsForm::apply);
    // OK applies before closing. Cancel only closes, leaving folder_ and the poller as they were.
    connect(ok, &QPushButton::clicked, this, [this] {
        apply();
        close();
    });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

void TTimingSettingsForm::reloadData() {
    showSettings();
}

// Shows folder_ with the platform's separators; apply converts them back before storing.
void TTimingSettingsForm::showSettings() {
    FolderEdit->setText(QDir::toNativeSeparators(folder_));
    PollingCheck->setChecked(pollingEnabled());
}

void TTimingSettingsForm::chooseFolder() {
    const std::optional<QString> chosen =
        prompter().chooseDirectory(this, QStringLiteral("Bitte Austauschordner wählen"), folder_);
    // A cancelled dialog, or a path that is not a directory, leaves the edit as it was. folder_
    // itself changes only on apply.
    if (chosen && QFileInfo(*chosen).isDir())
        FolderEdit->setText(QDir::toNativeSeparators(*chosen));
}

// The folder goes to the poller and the settings first, then the polling state, which is stored as
// 0 or 1.
void TTimingSettingsForm::apply() {
    folder_ = QDir::fromNativeSeparators(FolderEdit->text());
    poller_->setFolder(folder_);
    WriteIniStr(section(), QString::fromLatin1(settings::kExchangeFolder), folder_);
    setPolling(PollingCheck->isChecked());
    WriteIniInteger(section(), QString::fromLatin1(settings::kEnablePolling),
                    pollingEnabled() ? 1 : 0);
}

// The constructor calls this before any listener can be set, so only states set through apply
// reach the listener.
void TTimingSettingsForm::setPolling(bool enabled) {
    poller_->setEnabled(enabled);
    if (pollingListener_)
        pollingListener_(enabled);
}

QString TTimingSettingsForm::exchangeFolder() const {
    return folder_;
}

// Builds a TimingExchange for the current folder and event on each call, and stamps the start list
// with the current time.
bool TTimingSettingsForm::exportTimingList(int timingId, int highestHeat,
                                           const QList<TTimingExportHeat>& heats, QString* error) {
    return TimingExchange(folder_, getCompetitionId(false))
        .exportTimingList(timingId, highestHeat, heats, QDateTime::currentDateTime(), error);
}

bool TTimingSettingsForm::pollingEnabled() const {
    return poller_->enabled();
}

void TTimingSettingsForm::setPollingListener(std::function<void(bool enabled)> listener) {
    pollingListener_ = std::move(listener);
}

void TTimingSettingsForm::holdPolling() {
    poller_->hold();
}

void TTimingSettingsForm::releasePolling() {
    poller_->release();
}

QString TTimingSettingsForm::lastProblem() const {
    return poller_->lastProblem();
}

}  // namespace plj::client
