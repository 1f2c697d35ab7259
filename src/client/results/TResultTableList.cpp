#include "client/results/TResultTableList.h"

#include <algorithm>

namespace plj::client {

void TResultTableList::addItem(int heat, std::unique_ptr<TResultRow> row) {
    rows_.push_back({std::move(row), heat});
    ++heatCounts_[heat];
    highestHeat_ = std::max(highestHeat_, heat);
}

void TResultTableList::clear() {
    rows_.clear();
    heatCounts_.clear();
    highestHeat_ = -1;
}

int TResultTableList::getHeatRowCount(int heat) const {
    auto it = heatCounts_.find(heat);
    return it != heatCounts_.end() ? it->second : 0;
}

int TResultTableList::getIndex(int heat, int position) const {
    if (position < 1)
        return -1;
    int seen = 0;
    for (int i = 0; i < int(rows_.size()); ++i) {
        if (rows_[i].heat == heat && ++seen == position)
            return i;
    }
    return -1;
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
    if (index < 0 || index >= int(rows_.size()))
        return 0;
    int position = 0;
    for (int i = 0; i <= index; ++i) {
        if (rows_[i].heat == rows_[index].heat)
            ++position;
    }
    return position;
}

}  // namespace plj::client
