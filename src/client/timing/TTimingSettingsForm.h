#pragma once

#include <functional>
#include <memory>

#include "client/shell/ITimingConnector.h"
#include "client/shell/TPLJForm.h"

class QCheckBox;
class QLineEdit;

namespace plj::client {

class PollTimer;
class TimingPoller;

// "Zeitmessungseinstellungen": the exchange folder and the polling of it. Made at start after
// the event was chosen; it reads both settings once and from then on owns the polling, which
// tells the main window when new runs arrived.
class TTimingSettingsForm : public TPLJForm, public ITimingConnector {
    Q_OBJECT
public:
    explicit TTimingSettingsForm(QWidget* parent = nullptr);
    // timer: the polling's clock (tests drive their own).
    TTimingSettingsForm(std::unique_ptr<PollTimer> timer, QWidget* parent = nullptr);
    ~TTimingSettingsForm() override;

    void reloadData() override;

    QString exchangeFolder() const override;
    bool exportTimingList(int timingId, int highestHeat, const QList<TTimingExportHeat>& heats,
                          QString* error) override;
    bool pollingEnabled() const override;
    void setPollingListener(std::function<void(bool enabled)> listener) override;
    void holdPolling() override;
    void releasePolling() override;
    QString lastProblem() const override;

    TimingPoller* poller() const { return poller_; }
    void chooseFolder();
    // "Übernehmen": keeps folder and polling and writes both to the settings file.
    void apply();

private:
    void build();
    void setPolling(bool enabled);
    void showSettings();

    TimingPoller* poller_;
    QLineEdit* FolderEdit;
    QCheckBox* PollingCheck;
    QString folder_;
    std::function<void(bool)> pollingListener_;
};

}  // namespace plj::client
