// The place window against the real server, offscreen: places created and changed through the
// detail group with their discipline columns, and changes and removals that would take schedule
// items along asked first, declined (nothing changes) or forced (the items go with them).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "ScheduleWindowsFixture.h"
#include "ScriptedBatchAsker.h"
#include "ScriptedPrompter.h"
#include "client/schedule/TDisciplinePlaceForm.h"
#include "client/teams/TTeamsTreeWidget.h"

namespace plj::client {
namespace {

using namespace plj::ws;
using test::BatchScript;
using test::PrompterScript;
using Answer = Prompter::Answer;

class PlaceWindowTest : public ScheduleWindowsFixture<PlaceWindowTest> {
protected:
    void SetUp() override {
        ScheduleWindowsFixture::SetUp();
        places = adopt<TDisciplinePlaceForm>(roles::DisciplinePlaceForm);
    }

    // As the user types or ticks: the widgets' user signals fire.
    static void type(QLineEdit* edit, const QString& text) {
        edit->setText(text);
        emit edit->textEdited(text);
    }
    // Ticks every listed discipline whose id (kept in UserRole) is given and unticks all others,
    // so each call sets the whole selection.
    void tick(const QList<int>& disciplines) {
        QTreeWidget* list = places->disciplineList();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            item->setCheckState(0, disciplines.contains(item->data(0, Qt::UserRole).toInt())
                                       ? Qt::Checked
                                       : Qt::Unchecked);
        }
    }
    QStringList captions() const {
        QStringList out;
        QTreeWidgetItem* header = places->listView()->headerItem();
        for (int c = 0; c < header->columnCount(); ++c)
            out << header->text(c);
        return out;
    }
    // Reads the place back from the server, in the server's order; an unknown id gives an empty
    // list.
    std::vector<int> disciplinesOf(int placeId) {
        std::vector<int> out;
        for (const DisciplinePlaceType& p : client->drs().getDisciplinePlaces(event, 0, 0)) {
            if (p.DisciplinePlaceId != placeId)
                continue;
            for (const DisciplinType& d : p.AssociatedDisciplines)
                out.push_back(d.DisciplinID);
        }
        return out;
    }
    // Sorted so tests compare names regardless of the order the server returns.
    std::vector<QString> placeNames() {
        std::vector<QString> out;
        for (const DisciplinePlaceType& p : client->drs().getDisciplinePlaces(event, 0, 0))
            out.push_back(p.Name);
        std::sort(out.begin(), out.end());
        return out;
    }

    TDisciplinePlaceForm* places = nullptr;
};

TEST_F(PlaceWindowTest, APlaceIsCreatedAndChangedThroughTheDetailGroupWithAColumnPerDiscipline) {
    const int jump = discipline(QStringLiteral("Weitsprung"));
    const int run = discipline(QStringLiteral("50 m"));
    const int ball = discipline(QStringLiteral("Ballwurf"));
    places->show();
    waitIdle();
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Anlagenname"), QStringLiteral("Kommentar"),
                                       QStringLiteral("Ort für Disziplin")}));
    EXPECT_FALSE(places->createButton()->isEnabled());

    // The blanks are typed on purpose: the name shown after creating is trimmed.
    type(places->nameEdit(), QStringLiteral(" Sportplatz "));
    type(places->commentEdit(), QStringLiteral("hinter der Halle"));
    tick({jump, run, ball});
    ASSERT_TRUE(places->createButton()->isEnabled());
    // Save needs a current place, which does not exist before the first create.
    EXPECT_FALSE(places->saveButton()->isEnabled()) << "no current place to change";
    places->createButton()->click();
    waitIdle();

    const int created = places->currentPlaceId();
    ASSERT_NE(created, 0) << "the new place becomes current";
    // The label shows the absolute value of the id, hence std::abs.
    EXPECT_EQ(places->idLabel()->text(), QStringLiteral("ID: %1").arg(std::abs(created)));
    EXPECT_EQ(places->nameEdit()->text(), QStringLiteral("Sportplatz"));
    EXPECT_EQ(disciplinesOf(created).size(), 3U);
    EXPECT_EQ(captions().mid(2), (QStringList{QStringLiteral("Ort für Disziplin"),
                                              QStringLiteral("Ort für Disziplin 2"),
                                              QStringLiteral("Ort für Disziplin 3")}));
    QTreeWidgetItem* item = row(places->listView(), created);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(1), QStringLiteral("hinter der Halle"));
    EXPECT_FALSE(places->saveButton()->isEnabled()) << "nothing changed yet";

    // Unticking a discipline is a change; saving it drops a column.
    tick({jump, ball});
    ASSERT_TRUE(places->saveButton()->isEnabled());
    places->saveButton()->click();
    waitIdle();
    EXPECT_EQ(places->currentPlaceId(), created);
    EXPECT_EQ(disciplinesOf(created), (std::vector<int>{jump, ball}));
    // Two fixed columns plus one per remaining discipline: 2 + 2 = 4.
    EXPECT_EQ(captions().size(), 4);
    EXPECT_FALSE(places->saveButton()->isEnabled());

    // The filter shows the places of one discipline only.
    place(QStringLiteral("Laufbahn"), {run});
    places->reloadFormData(false);
    waitIdle();
    EXPECT_EQ(places->listView()->topLevelItemCount(), 2);
    QComboBox* filter = places->filterBox();
    // setCurrentIndex does not emit activated, which fires only on user choice, so the test emits
    // it itself.
    filter->setCurrentIndex(filter->findData(run));
    emit filter->activated(filter->currentIndex());
    waitIdle();
    ASSERT_EQ(places->listView()->topLevelItemCount(), 1);
    EXPECT_EQ(places->listView()->topLevelItem(0)->text(0), QStringLiteral("Laufbahn"));
}

TEST_F(PlaceWindowTest, DroppingADisciplineTheScheduleUsesAsksAndForcedTakesItsItems) {
    const int jump = discipline(QStringLiteral("Weitsprung"));
    const int ball = discipline(QStringLiteral("Ballwurf"));
    const int pit = place(QStringLiteral("Grube"), {jump, ball});
    const int squadId = squad({jump, ball});
    scheduleItem(squadId, pairing(pit, jump), QTime(9, 0));
    scheduleItem(squadId, pairing(pit, ball), QTime(9, 30));
    places->show();
    waitIdle();
    select(places->listView(), {pit});
    ASSERT_EQ(places->currentPlaceId(), pit);

    {
        PrompterScript script;
        // The expected dialog's title, the scripted answer and a fragment its text must contain.
        script->expect(QStringLiteral("Wettkampfanlage ändern"), Answer::No,
                       QStringLiteral("Zeitplaneinträge zugeordnet"));
        tick({ball});
        places->saveButton()->click();
        waitIdle();
    }
    // After No, the place keeps both disciplines and both schedule items remain.
    EXPECT_EQ(disciplinesOf(pit), (std::vector<int>{jump, ball})) << "declined: unchanged";
    EXPECT_EQ(storedSchedule()[squadId].size(), 2U);

    {
        PrompterScript script;
        script->expect(QStringLiteral("Wettkampfanlage ändern"), Answer::Yes,
                       QStringLiteral("Zeitplaneinträge zugeordnet"));
        tick({ball});
        places->saveButton()->click();
        waitIdle();
    }
    EXPECT_EQ(disciplinesOf(pit), (std::vector<int>{ball}));
    // Only the item of the kept discipline stays; the Weitsprung item at 09:00 went with the
    // dropped discipline.
    EXPECT_EQ(storedSchedule()[squadId],
              (std::vector<std::pair<QString, QString>>{
                  {QStringLiteral("Grube/Ballwurf"), QStringLiteral("09:30")}}));
}

TEST_F(PlaceWindowTest, RemovingScheduledPlacesAsksPerPlaceUnlessTheAnswerIsForAll) {
    const int jump = discipline(QStringLiteral("Weitsprung"));
    const int run = discipline(QStringLiteral("50 m"));
    const int pit = place(QStringLiteral("A Grube"), {jump});
    const int track = place(QStringLiteral("B Bahn"), {run});
    const int squadId = squad({jump, run});
    scheduleItem(squadId, pairing(pit, jump), QTime(9, 0));
    scheduleItem(squadId, pairing(track, run), QTime(9, 30));
    places->show();
    waitIdle();

    // Declined for the last selected (asked first), forced for the other.
    {
        PrompterScript script;
        // The removal question comes once for the whole selection; the per-place question about
        // schedule items follows for each place that has items.
        script->expect(QStringLiteral("Anlage löschen"), Answer::Yes,
                       QStringLiteral("Sollen die markierten Anlagen wirklich gelöscht werden?"));
        BatchScript batch;
        batch->expect(QStringLiteral("inklusive Zeitplaneinträgen löschen"),
                      TConfirmBatchAnswer::No);
        batch->expect(QStringLiteral("inklusive Zeitplaneinträgen löschen"),
                      TConfirmBatchAnswer::Yes);
        select(places->listView(), {pit, track});
        places->removeSelected();
        waitIdle();
    }
    // Only the place answered No is left, with its schedule item.
    EXPECT_EQ(placeNames(), (std::vector<QString>{QStringLiteral("B Bahn")}));
    EXPECT_EQ(storedSchedule()[squadId],
              (std::vector<std::pair<QString, QString>>{
                  {QStringLiteral("B Bahn/50 m"), QStringLiteral("09:30")}}));
    EXPECT_EQ(places->listView()->topLevelItemCount(), 1);

    // One answer for all: asked once, both go with their items.
    const int field = place(QStringLiteral("C Wiese"), {jump});
    scheduleItem(squadId, pairing(field, jump), QTime(10, 0));
    places->reloadFormData(false);
    waitIdle();
    {
        PrompterScript script;
        script->expect(QStringLiteral("Anlage löschen"), Answer::Yes);
        BatchScript batch;
        // The third argument gives the answer for all, so one expectation covers both places.
        batch->expect(QStringLiteral("inklusive Zeitplaneinträgen löschen"),
                      TConfirmBatchAnswer::Yes, true);
        select(places->listView(), {track, field});
        places->removeSelected();
        waitIdle();
    }
    // Both places and all of their schedule items are gone.
    EXPECT_TRUE(placeNames().empty());
    EXPECT_TRUE(storedSchedule()[squadId].empty());
}

}  // namespace
}  // namespace plj::client
