/*
 * Keeps the entry grid's rows in one vector in insertion order and, for each heat, a list of
 * overall indices, so a heat position maps to an overall index and back. addItem records each
 * row's heat and 1-based position when it is added; clear resets the rows, the heat lists and the
 * highest heat together. Lookups go through getIndex and getItem and answer -1 or null when out of
 * range.
 */
#include "client/results/TResultTableList.h"

#include <algorithm>

namespace plj::client {

void TResultTableList::addItem(int heat, std::unique_ptr<TResultRow> row) {
    // Example: adding to heat 2, then heat 1, then heat 2 gives positions 1, 1, 2 and overall
    // indices 0, 1, 2, with heatRows_[2] = {0, 2}.
    std::vector<int>& ofHeat = heatRows_[heat];
    ofHeat.push_back(int(rows_.size()));
    rows_.push_back({std::move(row), heat, int(ofHeat.size())});
    // This is the highest heat, not a count: heats 1 and 3 give 3.
    highestHeat_ = std::max(highestHeat_, heat);
}

void TResultTableList::clear() {
    rows_.clear();
    heatRows_.clear();
    highestHeat_ = -1;
}

int TResultTableList::getHeatRowCount(int heat) const {
    auto it = heatRows_.find(heat);
    return it != heatRows_.end() ? int(it->second.size()) : 0;
}

int TResultTableList::getIndex(int heat, int position) const {
    auto it = heatRows_.find(heat);
    if (it == heatRows_.end() || position < 1 || position > int(it->second.size()))
        return -1;
    return it->second[std::size_t(position - 1)];
}

TResultRow* TResultTableList::getHeatItem(int heat, int position) const {
    return getItem(getIndex(heat, position));
}

TResultRow* TResultTableList::getItem(int index) const {
    return index >= 0 && index < int(rows_.size()) ? rows_[index].row.get() : nullptr;
}

int TResultTableList::heatOf(int index) const {
    return index >= 0 && index < int(rows_.size()) ? rows_[index].heat : -1;
}

int TResultTableList::getRowForIndex(int index) const {
    return index >= 0 && index < int(rows_.size()) ? rows_[std::size_t(index)].position : 0;
}

}  // namespace plj::client
