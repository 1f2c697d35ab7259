#pragma once

#include "client/participants/AthleteListTexts.h"

class QComboBox;

namespace plj::client {

// The choice boxes of the participant windows: every entry carries the id it stands for.
class ChoiceBoxes {
public:
    // Refills box without firing its change signals (texts localised) and selects storedId,
    // or the first entry when storedId is not offered. Returns the id now chosen.
    static int fill(QComboBox* box, const ChoiceItems& items, int storedId);
    // The id of the chosen entry, 0 for none.
    static int chosenId(const QComboBox* box);
    // Selects the entry of id (its change signal fires); false when not offered.
    static bool selectById(QComboBox* box, int id);
};

}  // namespace plj::client
