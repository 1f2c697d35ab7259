/*
 * Fills and reads the participant windows' combo boxes, storing each entry's id as item data so
 * that entries are found by id rather than by text or position.
 */
#include "client/participants/ChoiceBoxes.h"

#include "client/shell/Language.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace plj::client {

int ChoiceBoxes::fill(QComboBox* box, const ChoiceItems& items, int storedId) {
    const QSignalBlocker block(box);
    box->clear();
    for (const ChoiceItem& item : items)
        box->addItem(replaceLanguageString(item.text), item.id);
    const int kept = AthleteListTexts::offeredOrNone(items, storedId);
    // findData gives -1 when even id 0 is absent, and max then picks the first entry.
    box->setCurrentIndex(std::max(0, box->findData(kept)));
    box->setToolTip(box->currentText());
    box->setEnabled(true);
    return kept;
}

int ChoiceBoxes::chosenId(const QComboBox* box) {
    // An empty box has currentIndex -1 and reports id 0.
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}

bool ChoiceBoxes::selectById(QComboBox* box, int id) {
    const int index = box->findData(id);
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    return true;
}

}  // namespace plj::client
