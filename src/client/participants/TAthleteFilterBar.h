#pragma once

#include "client/participants/AthleteListTexts.h"

#include <QWidget>

class QComboBox;
class QLabel;

namespace plj::client {

// The filters above the athlete list: age class, team and "Nicht eingeteilt:" (the athletes
// not yet in a discipline's list). A team decides the age class, so a team filter clears the
// age-class filter and a label stands in place of its box.
class TAthleteFilterBar : public QWidget {
    Q_OBJECT
public:
    explicit TAthleteFilterBar(QWidget* parent = nullptr);

    int ageClass() const { return ageClass_; }
    int team() const { return team_; }
    int discipline() const { return discipline_; }
    // Stores the filters and shows them (no change signals); an id the boxes do not offer
    // yet stays stored for the next load to check.
    void setFilters(int ageClass, int team, int discipline);

    // Refills the boxes from a load; a stored id no longer offered becomes 0.
    void fill(const AthleteChoices& choices);
    // Before a load: boxes without choices cannot be used.
    void disableForLoad(bool noTeams);
    // The texts of the active filters for printouts.
    AthleteFilterTexts texts(const plj::ws::getAthletesResponse& listed) const;

    // The user's choice in box is taken (see chosen) or put back.
    void accept(QComboBox* box);
    void revert(QComboBox* box);

    QComboBox* ageClassBox() const { return AgeClassFilterBox; }
    QComboBox* teamBox() const { return TeamFilterBox; }
    QComboBox* disciplineBox() const { return DiscFilterBox; }
    QLabel* fixedLabel() const { return AgeClassFixedLabel; }

signals:
    // The user chose another entry in box; the window decides whether to accept it.
    void chosen(QComboBox* box);

private:
    int& stored(QComboBox* box);
    void showStored();
    void applyTeamLayout();

    QComboBox* AgeClassFilterBox;
    QLabel* AgeClassFixedLabel;
    QComboBox* TeamFilterBox;
    QComboBox* DiscFilterBox;
    int ageClass_ = 0;
    int team_ = 0;
    int discipline_ = 0;
};

}  // namespace plj::client
