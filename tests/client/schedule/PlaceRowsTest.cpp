// The place list's columns and the detail group's rules for its buttons.
#include <gtest/gtest.h>

#include "client/schedule/PlaceRows.h"

using namespace plj::client;
using namespace plj::ws;

namespace {

// Every place gets id 7 and one discipline per id, named "Disziplin <id>", so row texts can be
// checked against those names.
DisciplinePlaceType place(const QString& name, std::initializer_list<int> disciplines) {
    DisciplinePlaceType p;
    p.Name = name;
    p.DisciplinePlaceId = 7;
    for (int id : disciplines) {
        DisciplinType d;
        d.DisciplinID = id;
        d.FullName = QStringLiteral("Disziplin %1").arg(id);
        p.AssociatedDisciplines.push_back(d);
    }
    return p;
}

// Name and comment columns plus at least one discipline column; each extra discipline of the
// widest place adds a numbered column, the first one being unnumbered.
TEST(PlaceRowsTest, ColumnsFollowThePlaceWithTheMostDisciplinesButNeverFewerThanThree) {
    EXPECT_EQ(PlaceRows::captions({}),
              (QStringList{"Anlagenname", "Kommentar", "Ort für Disziplin"}));
    EXPECT_EQ(PlaceRows::captions({place("Leer", {})}).size(), 3);
    const auto three = PlaceRows::captions({place("A", {1}), place("B", {1, 2, 3})});
    EXPECT_EQ(three.mid(2),
              (QStringList{"Ort für Disziplin", "Ort für Disziplin 2", "Ort für Disziplin 3"}));
    // rowTexts fills up to the given column count, with empty strings for the comment and the
    // unused discipline columns.
    EXPECT_EQ(PlaceRows::rowTexts(place("A", {4}), 5),
              (QStringList{"A", "", "Disziplin 4", "", ""}));
}

// A draft matches the current place when name and comment differ only by surrounding blanks and
// the disciplines only by order; a different case of the name counts as a change, and a blank name
// forbids adding.
TEST(PlaceRowsTest, ButtonsFollowNameAndUnsavedChanges) {
    const std::optional<DisciplinePlaceType> current = place(QStringLiteral("Grube"), {1, 2});
    const struct {
        const char* what;
        PlaceDraft draft;
        bool unsaved;
        bool canAdd;
    } cases[] = {
        {"as loaded", {"Grube", "", {1, 2}}, false, true},
        {"blanks around the name", {" Grube ", " ", {2, 1}}, false, true},
        {"case of the name", {"grube", "", {1, 2}}, true, true},
        {"a comment", {"Grube", "Nord", {1, 2}}, true, true},
        {"a discipline less", {"Grube", "", {1}}, true, true},
        {"another discipline", {"Grube", "", {1, 3}}, true, true},
        {"blank name", {"  ", "", {1, 2}}, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlaceRows::unsaved(current, c.draft), c.unsaved) << c.what;
        EXPECT_EQ(PlaceRows::canAdd(c.draft), c.canAdd) << c.what;
        EXPECT_EQ(PlaceRows::canSave(current, c.draft), c.unsaved && c.canAdd) << c.what;
        // Without a current place saving is never allowed, whatever the draft.
        EXPECT_FALSE(PlaceRows::canSave(std::nullopt, c.draft)) << c.what;
    }
    EXPECT_EQ(PlaceRows::removeQuestion(2),
              QStringLiteral("Sollen die markierten Anlagen wirklich gelöscht werden?"));
}

}  // namespace
