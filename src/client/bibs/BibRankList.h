#pragma once

#include <QList>
#include <QString>
#include <vector>

#include "protocol/types/DisciplineTypes.h"

namespace plj::client {

// A participant found for a bib: id 0 and an empty name when the bib belongs to nobody in
// the discipline.
struct RankParticipant {
    int id = 0;
    QString name;
    bool operator==(const RankParticipant&) const = default;
};

// One place of a finish order: its rank, the bibs that share it (a tie), and the distinct
// participants found for them.
struct TRankItem {
    int rank = 0;
    QList<int> bibs;
    std::vector<RankParticipant> participants;

    // Bibs and participants do not match one to one (a bib of nobody, or two bibs of one).
    bool mismatched() const { return bibs.size() != qsizetype(participants.size()); }
};

// The finish order of one attempt as the capture window shows it, one item per place. A tie
// of k bibs at rank n takes the places n to n + k - 1, so the next item has rank n + k.
class BibRankList {
public:
    const std::vector<TRankItem>& items() const { return items_; }
    std::vector<TRankItem>& items() { return items_; }
    void clear() { items_.clear(); }

    // Adds a bib at a rank: the item of that rank takes it; past the end the missing places
    // are appended first; a rank inside a tie's places (no item of its own) is dropped.
    void add(int rank, int bib, const RankParticipant& participant);
    // Appends an empty item at the next free rank.
    void appendFree();
    // The rank after the last item (last rank + its number of bibs; 1 for an empty list).
    int nextFreeRank() const;
    // An item without bibs is followed by one with bibs: places are still open.
    bool hasGap() const;

    // The bibs typed into a cell: every run of digits is one bib, each bib once, in order.
    static QList<int> parseBibs(const QString& text);
    // The texts of the grid's three columns for an item.
    static QString rankText(const TRankItem& item);
    static QString bibText(const TRankItem& item);
    static QString nameText(const TRankItem& item);

    // The participant of a discipline's list that holds the bib: an athlete by its bibs, in a
    // team discipline the team of which a member holds it.
    static RankParticipant find(const ws::getDisciplinParticipantsResponse& list, int bib);
    static QString displayName(const ws::AthleteType& athlete);

private:
    std::vector<TRankItem> items_;
};

}  // namespace plj::client
