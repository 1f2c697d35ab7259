#pragma once

#include "client/participants/AthleteDetail.h"
#include "client/participants/AthleteListTexts.h"

#include <QGroupBox>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plj::client {

// The detail group of the athletes window: the fields of one athlete, its id, and the
// create and save buttons. Enter moves through the fields; in the club box it presses save,
// else create. The window decides what the fields are compared with.
class TAthleteDetailGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TAthleteDetailGroup(QWidget* parent = nullptr);

    AthleteDetail inputs() const;
    // A stored athlete: every field. The new entry (stored false): names, barcode, year and
    // gender from detail, the bib field newEntryBibs; team and club stay as chosen.
    void showDetail(const AthleteDetail& detail, bool stored, int athleteId,
                    const QString& newEntryBibs);
    void setNames(const QString& givenName, const QString& surName);
    void showNewEntryId();

    // Refill the team and club boxes, keeping the choice when it is still offered.
    void fillTeams(const ChoiceItems& items);
    void fillClubs(const ChoiceItems& items);
    // Before a load: boxes without entries cannot be used.
    void disableEmptyBoxes();
    int teamChoice() const { return teamChoice_; }
    int clubChoice() const { return clubChoice_; }
    void clearChoices();

    // create: a name is given; save: also a stored athlete with changes.
    void updateButtons(bool storedWithChanges);
    bool hasName() const;

    QLineEdit* givenNameEdit() const { return GivenNameEdit; }
    QLineEdit* surNameEdit() const { return SurNameEdit; }
    QLineEdit* bibEdit() const { return BibEdit; }
    QLineEdit* yearEdit() const { return YearEdit; }
    QLineEdit* barcodeEdit() const { return BarcodeEdit; }
    QComboBox* genderBox() const { return GenderBox; }
    QComboBox* teamBox() const { return TeamBox; }
    QComboBox* clubBox() const { return ClubBox; }
    QPushButton* teamsButton() const { return TeamsButton; }
    QPushButton* clubsButton() const { return ClubsButton; }
    QLabel* idLabel() const { return IdLabel; }
    QPushButton* createButton() const { return CreateButton; }
    QPushButton* saveButton() const { return SaveButton; }

signals:
    // A field was changed by the user.
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* GivenNameEdit;
    QLineEdit* SurNameEdit;
    QLineEdit* BibEdit;
    QLineEdit* YearEdit;
    QComboBox* GenderBox;
    QComboBox* TeamBox;
    QComboBox* ClubBox;
    QPushButton* TeamsButton;
    QPushButton* ClubsButton;
    QLineEdit* BarcodeEdit;
    QLabel* IdLabel;
    QPushButton* CreateButton;
    QPushButton* SaveButton;
    int teamChoice_ = 0;
    int clubChoice_ = 0;
};

}  // namespace plj::client
