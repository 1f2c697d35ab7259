/*
 * Shows three filter boxes above the athlete list and keeps the ids the window has accepted in
 * ageClass_, team_ and discipline_. A user change emits chosen only when the box's id differs from
 * the stored one; the window then calls accept or revert. fill and setFilters update the stored
 * ids and the boxes together. applyTeamLayout shows the fixed label in place of the age-class box
 * whenever a team filter is set.
 */
#include "client/participants/TAthleteFilterBar.h"

#include "client/participants/ChoiceBoxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace plj::client {

TAthleteFilterBar::TAthleteFilterBar(QWidget* parent)
    : QWidget(parent),
      AgeClassFilterBox(new QComboBox(this)),
      AgeClassFixedLabel(new QLabel(QStringLiteral("durch %lcTeam% festgelegt"), this)),
      TeamFilterBox(new QComboBox(this)),
      DiscFilterBox(new QComboBox(this)) {
    setObjectName(QStringLiteral("FilterPanel"));
    AgeClassFilterBox->setObjectName(QStringLiteral("AgeClassFilterBox"));
    AgeClassFixedLabel->setObjectName(QStringLiteral("AgeClassFixedLabel"));
    AgeClassFixedLabel->hide();
    TeamFilterBox->setObjectName(QStringLiteral("TeamFilterBox"));
    DiscFilterBox->setObjectName(QStringLiteral("DiscFilterBox"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("%lcAgeClass%:"), this), 0, 0);
    grid->addWidget(AgeClassFilterBox, 1, 0);
    // Box and label share one cell; applyTeamLayout shows just one of them.
    grid->addWidget(AgeClassFixedLabel, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("%lcTeam%:"), this), 0, 1);
    grid->addWidget(TeamFilterBox, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nicht eingeteilt:"), this), 0, 2);
    grid->addWidget(DiscFilterBox, 1, 2);

    for (QComboBox* box : {AgeClassFilterBox, TeamFilterBox, DiscFilterBox}) {
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] {
            // Changes that land on the stored id, such as revert or showStored, emit nothing.
            if (ChoiceBoxes::chosenId(box) != stored(box))
                emit chosen(box);
        });
    }
}

// One reference for all three boxes lets accept, revert and showStored treat them alike; any box
// but team and discipline maps to the age class.
int& TAthleteFilterBar::stored(QComboBox* box) {
    if (box == TeamFilterBox)
        return team_;
    if (box == DiscFilterBox)
        return discipline_;
    return ageClass_;
}

void TAthleteFilterBar::setFilters(int ageClass, int team, int discipline) {
    ageClass_ = ageClass;
    team_ = team;
    discipline_ = discipline;
    showStored();
    applyTeamLayout();
}

void TAthleteFilterBar::showStored() {
    for (QComboBox* box : {AgeClassFilterBox, TeamFilterBox, DiscFilterBox}) {
        const QSignalBlocker block(box);
        const int index = box->findData(stored(box));
        // An id the box does not offer leaves the box's entry as it was while the id stays stored.
        if (index >= 0)
            box->setCurrentIndex(index);
        box->setToolTip(box->currentText());
    }
}

void TAthleteFilterBar::fill(const AthleteChoices& choices) {
    // Each fill returns the id left chosen, 0 when the stored one is no longer offered.
    team_ = ChoiceBoxes::fill(TeamFilterBox, choices.filterTeams, team_);
    ageClass_ = ChoiceBoxes::fill(AgeClassFilterBox, choices.ageClassFilter, ageClass_);
    discipline_ = ChoiceBoxes::fill(DiscFilterBox, choices.disciplineFilter, discipline_);
    applyTeamLayout();
}

void TAthleteFilterBar::disableForLoad(bool noTeams) {
    if (noTeams)
        TeamFilterBox->setEnabled(false);
    // An age-class box with at most one entry offers no choice and is disabled.
    if (AgeClassFilterBox->count() <= 1)
        AgeClassFilterBox->setEnabled(false);
}

AthleteFilterTexts TAthleteFilterBar::texts(const plj::ws::getAthletesResponse& listed) const {
    return AthleteListTexts::filterTexts(listed, ageClass_, AgeClassFilterBox->currentText(), team_,
                                         TeamFilterBox->currentText(), discipline_,
                                         DiscFilterBox->currentText());
}

void TAthleteFilterBar::accept(QComboBox* box) {
    // The chosen box's id becomes the stored filter.
    stored(box) = ChoiceBoxes::chosenId(box);
    box->setToolTip(box->currentText());
    if (box == TeamFilterBox) {
        // Without a team the age-class box shows again with its choice.
        ageClass_ = team_ != 0 ? 0 : ChoiceBoxes::chosenId(AgeClassFilterBox);
        applyTeamLayout();
    }
}

void TAthleteFilterBar::revert(QComboBox* box) {
    // Blocked, so putting the stored entry back does not emit chosen again.
    const QSignalBlocker block(box);
    ChoiceBoxes::selectById(box, stored(box));
}

void TAthleteFilterBar::applyTeamLayout() {
    const bool byTeam = team_ != 0;
    AgeClassFilterBox->setVisible(!byTeam);
    AgeClassFixedLabel->setVisible(byTeam);
}

}  // namespace plj::client
