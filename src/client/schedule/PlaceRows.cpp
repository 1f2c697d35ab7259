/*
 * Holds the place window's rules without widgets: table captions and row texts from the loaded
 * places, and whether the detail group's draft differs from the selected place. That difference
 * decides whether the add and save actions are enabled. Texts are compared trimmed and discipline
 * ids as sets, so their order does not matter.
 */
#include "client/schedule/PlaceRows.h"

#include <algorithm>

namespace plj::client::PlaceRows {

using namespace plj::ws;

namespace {

std::set<int> disciplinesOf(const DisciplinePlaceType& place) {
    std::set<int> ids;
    for (const DisciplinType& d : place.AssociatedDisciplines)
        ids.insert(d.DisciplinID);
    return ids;
}

}  // namespace

QStringList captions(const std::vector<DisciplinePlaceType>& places) {
    // Starting at 1 keeps at least one discipline column, even with no places. Example: places
    // with 0 and 3 disciplines give the columns name, comment, "Ort für Disziplin", "… 2" and "…
    // 3".
    std::size_t most = 1;
    for (const DisciplinePlaceType& p : places)
        most = std::max(most, p.AssociatedDisciplines.size());
    QStringList out{QStringLiteral("Anlagenname"), QStringLiteral("Kommentar"),
                    QStringLiteral("Ort für Disziplin")};
    for (std::size_t n = 2; n <= most; ++n)
        out << QStringLiteral("Ort für Disziplin %1").arg(n);
    return out;
}

QStringList rowTexts(const DisciplinePlaceType& place, int columns) {
    QStringList out{place.Name, place.Comment};
    for (const DisciplinType& d : place.AssociatedDisciplines)
        out << d.FullName;
    // This only pads; a place with more disciplines than columns yields a longer list.
    while (out.size() < columns)
        out << QString();
    return out;
}

bool unsaved(const std::optional<DisciplinePlaceType>& current, const PlaceDraft& draft) {
    // Without a selected place, any non-blank text or any checked discipline counts as unsaved.
    if (!current)
        return !draft.name.trimmed().isEmpty() || !draft.comment.trimmed().isEmpty() ||
               !draft.disciplineIds.empty();
    return draft.name.trimmed() != current->Name.trimmed() ||
           draft.comment.trimmed() != current->Comment.trimmed() ||
           draft.disciplineIds != disciplinesOf(*current);
}

bool canAdd(const PlaceDraft& draft) {
    return !draft.name.trimmed().isEmpty();
}

bool canSave(const std::optional<DisciplinePlaceType>& current, const PlaceDraft& draft) {
    // Requiring a selected place keeps save disabled for a brand-new draft, which can only be
    // added.
    return canAdd(draft) && current && unsaved(current, draft);
}

QString removeQuestion(int count) {
    return count == 1 ? QStringLiteral("Soll die markierte Anlage wirklich gelöscht werden?")
                      : QStringLiteral("Sollen die markierten Anlagen wirklich gelöscht werden?");
}

}  // namespace plj::client::PlaceRows
