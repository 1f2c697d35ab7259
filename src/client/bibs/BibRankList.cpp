/*
 * Holds and renders the finish order as TRankItems. add walks the items and counts the places they
 * already use. Each item takes at least one place, and a tie of k bibs takes k places. From that
 * count it decides whether a rank joins an existing item, extends the list or is dropped. The
 * parsing and cell-text helpers are static and keep no state. find searches a discipline's
 * participant list for the holder of a bib.
 */
#include "client/bibs/BibRankList.h"

#include <algorithm>

namespace plj::client {

namespace {

// The bib is always appended, but the participant only when it is new. Two bibs of one athlete
// therefore give two bibs and one participant, and mismatched() marks the item.
void take(TRankItem& item, int bib, const RankParticipant& participant) {
    item.bibs.append(bib);
    if (std::find(item.participants.begin(), item.participants.end(), participant) ==
        item.participants.end())
        item.participants.push_back(participant);
}

}  // namespace

void BibRankList::add(int rank, int bib, const RankParticipant& participant) {
    int places = 0;
    for (TRankItem& item : items_) {
        if (item.rank == rank) {
            take(item, bib, participant);
            return;
        }
        // places is the number of places used so far. Example: items rank 1 {5} and rank 2 {8, 9}
        // give 3. Adding rank 3 is then dropped, because rank 3 lies inside the tie. Adding rank 5
        // appends items for ranks 4 and 5 and puts the bib at rank 5.
        places += std::max<int>(1, int(item.bibs.size()));
    }
    // This test also drops any rank of 0 or below, even when the list is empty.
    if (rank <= places)
        return;
    for (int r = places + 1; r <= rank; ++r)
        items_.push_back(TRankItem{r, {}, {}});
    take(items_.back(), bib, participant);
}

void BibRankList::appendFree() {
    items_.push_back(TRankItem{nextFreeRank(), {}, {}});
}

int BibRankList::nextFreeRank() const {
    if (items_.empty())
        return 1;
    // Example: a last item of rank 2 with bibs {4, 6} gives 4. An empty last item gives its rank
    // plus 1.
    return items_.back().rank + std::max<int>(1, int(items_.back().bibs.size()));
}

bool BibRankList::hasGap() const {
    // An empty item only counts as a gap when a filled item comes after it. The trailing empty
    // item from appendFree is therefore no gap.
    bool open = false;
    for (const TRankItem& item : items_) {
        if (item.bibs.isEmpty())
            open = true;
        else if (open)
            return true;
    }
    return false;
}

QList<int> BibRankList::parseBibs(const QString& text) {
    QList<int> bibs;
    QString digits;
    // The appended comma ends the last run of digits. Any non-digit separates bibs, so "12 7;3"
    // gives 12, 7, 3. A minus sign is ignored, so "-5" gives 5, and a repeated bib keeps only its
    // first position.
    const QString all = text.trimmed() + QLatin1Char(',');
    for (const QChar c : all) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
            continue;
        }
        if (!digits.isEmpty()) {
            bool ok = false;
            const int bib = digits.toInt(&ok);
            // A run too long for a number is no bib.
            if (ok && !bibs.contains(bib))
                bibs.append(bib);
            digits.clear();
        }
    }
    return bibs;
}

QString BibRankList::rankText(const TRankItem& item) {
    // Rank 0 is shown as an empty cell.
    return item.rank == 0 ? QString() : QString::number(item.rank);
}

QString BibRankList::bibText(const TRankItem& item) {
    QStringList parts;
    for (int bib : item.bibs)
        parts << (bib <= 0 ? QStringLiteral("-") : QString::number(bib));
    return parts.join(QLatin1Char(','));
}

QString BibRankList::nameText(const TRankItem& item) {
    QStringList names;
    for (const RankParticipant& p : item.participants)
        names << (p.name.isEmpty() ? QStringLiteral("-") : p.name);
    const QString text = names.join(QStringLiteral(", "));
    // An item whose bibs and participants do not pair one to one is prefixed with "!!! ".
    return item.mismatched() ? QStringLiteral("!!! ") + text : text;
}

QString BibRankList::displayName(const ws::AthleteType& athlete) {
    QString name;
    if (athlete.Name)
        name = athlete.Name->givenName + QLatin1Char(' ') + athlete.Name->surName;
    if (athlete.Team)
        name += QStringLiteral(" (") + athlete.Team->Name + QStringLiteral(") ");
    return name;
}

// The first match in heat order wins, and each entry's athlete is checked before its team members.
// A team match returns the team's id and name. When no entry holds the bib, the result is id 0
// with an empty name.
RankParticipant BibRankList::find(const ws::getDisciplinParticipantsResponse& list, int bib) {
    for (const ws::HeatParticipantsType& heat : list.HeatList) {
        for (const ws::VersionedParticipantsType& p : heat.VersionedParticipants) {
            if (p.Athlete && std::find(p.Athlete->Bib.begin(), p.Athlete->Bib.end(), bib) !=
                                 p.Athlete->Bib.end())
                return {p.Athlete->AthleteID, displayName(*p.Athlete)};
            if (p.Team && p.Team->Team) {
                for (const ws::AthleteType& member : p.Team->Athletes) {
                    if (std::find(member.Bib.begin(), member.Bib.end(), bib) != member.Bib.end())
                        return {p.Team->Team->TeamID, p.Team->Team->Name};
                }
            }
        }
    }
    return {};
}

}  // namespace plj::client
