#pragma once

#include "client/certdocs/TEventDocSetupForm.h"

class QRadioButton;

namespace plj::client {

// "Ablaufplan einrichten": links an event with a mail-merge running-order document, a sheet
// per team ("TEAM") or per squad ("SQUAD"); the kind is stored with the path. The schedule
// window writes the data file and hears about every change through IScheduleForm.
class TTeamScheduleDocSetupForm : public TEventDocSetupForm {
    Q_OBJECT
public:
    explicit TTeamScheduleDocSetupForm(QWidget* parent = nullptr);
    ~TTeamScheduleDocSetupForm() override;

    // Chooses the kind ("TEAM" or "SQUAD"; anything else leaves the choice).
    void chooseType(const QString& type);
    QString chosenType() const override;

    QRadioButton* teamChoice() const { return teamChoice_; }
    QRadioButton* squadChoice() const { return squadChoice_; }

protected:
    QString dataFileFor(const QString& document) const override;
    QString proposedBaseName() const override;
    void typeLoaded(const QString& type) override;
    void statusReported(int status, const QString& path, const QString& type, int ownerId) override;
    int statusValue(int ownerId, const QString& type) const override;
    void resetChoices() override;

private:
    QRadioButton* squadChoice_;
    QRadioButton* teamChoice_;
};

}  // namespace plj::client
