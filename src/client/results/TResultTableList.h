#pragma once

#include <map>
#include <memory>
#include <vector>

#include "client/results/TResultRow.h"

namespace plj::client {

// The rows of the entry grid in insertion order, each under its heat. Rows of one heat are
// addressed by their 1-based position among that heat's rows (under lane assignment the
// position is the lane). Every lookup is bounds-checked and answers null or -1. The grid looks
// rows up for every cell it paints, so a heat's rows are kept in a list of their own.
class TResultTableList {
public:
    void addItem(int heat, std::unique_ptr<TResultRow> row);
    void clear();
    int count() const { return int(rows_.size()); }
    // The highest heat number added, -1 when empty.
    int getHeatCount() const { return highestHeat_; }
    int getHeatRowCount(int heat) const;
    // The overall index of a heat's position, -1 when there is none.
    int getIndex(int heat, int position) const;
    TResultRow* getHeatItem(int heat, int position) const;
    TResultRow* getItem(int index) const;
    int heatOf(int index) const;
    // The 1-based position of an overall index within its heat, 0 for an invalid index.
    int getRowForIndex(int index) const;

private:
    struct Entry {
        std::unique_ptr<TResultRow> row;
        int heat = 0;
        int position = 0;
    };
    std::vector<Entry> rows_;
    std::map<int, std::vector<int>> heatRows_;  // heat -> overall indices in position order
    int highestHeat_ = -1;
};

}  // namespace plj::client
