/*
 * Checks that ResultGridModel presents a TResultCache and sends edits through it. The fixture
 * builds a cache, fills it with a two-heat participant list and two stored times, and hands it to
 * the model; each test then picks a heat with setHeat and reads cells by role. Edits go from
 * setData into the cache, and the cache's change callback calls cacheChanged on the model, which
 * emits dataChanged for one cell, while clear on the cache ends in a modelReset.
 */
#include "client/results/ResultGridModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "GermanLocale.h"

namespace plj::client {
namespace {

using Kind = ws::ResultValueType;
using Assignment = ws::ResultAssignmentType;

// Every participant is in team 90, named "6b"; the version is the participant's own, which
// setComparisonVersion compares against.
ws::VersionedParticipantsType entry(int id, const QString& given, const QString& sur,
                                    std::vector<int> bibs, int version) {
    ws::AthleteType a;
    a.AthleteID = id;
    a.Name = ws::AthleteNameType{given, sur};
    a.Bib = std::move(bibs);
    a.Team = ws::TeamType{};
    a.Team->TeamID = 90;
    a.Team->Name = QStringLiteral("6b");
    return ws::VersionedParticipantsType{version, a, std::nullopt};
}

// ResultID is 500 plus the attempt, so the two stored times get different ids.
ws::AssignedResultType stored(int athleteId, int attempt, double seconds) {
    ws::AssignedResultType r;
    r.Type_ = Kind::Time;
    r.TimeInSeconds = seconds;
    r.AthleteId = athleteId;
    r.Attempt = attempt;
    r.ResultID = 500 + attempt;
    return r;
}

class ResultGridModelTest : public GermanLocale {
protected:
    void SetUp() override {
        GermanLocale::SetUp();
        // The callback hands each row and attempt that the cache reports changed to the model's
        // cacheChanged; the other arguments stand as given, with Time results assigned by bib.
        cache = std::make_unique<TResultCache>(
            3, std::nullopt, 0, ResultFormat::Default,
            [this](int row, int attempt) { model.cacheChanged(row, attempt); }, 2, QString(),
            Kind::Time, Assignment::byBib, false);
        model.setCache(cache.get(), cache.get());
        ws::getDisciplinParticipantsResponse list;
        list.ListVersion = 9;
        // Heat 1 holds Lia with bibs 4 and 5 at version 3 and Max without a bib at version 8; heat
        // 2 holds Ole with bib 6 at version 9.
        list.HeatList = {{1, {entry(1, "Lia", "Kern", {4, 5}, 3), entry(2, "Max", "Opitz", {}, 8)}},
                         {2, {entry(3, "Ole", "Reich", {6}, 9)}}};
        cache->fill(list, {stored(1, 1, 12.34), stored(3, 3, 9.0)});
    }
    ResultGridModel model{
        [](const QString& t) { return QString(t).replace("%lcAth%", "Schüler"); }};
    std::unique_ptr<TResultCache> cache;
};

TEST_F(ResultGridModelTest, ShowsTheHeatsRowsWithFixedAndAttemptColumns) {
    model.setHeat(1);
    ASSERT_EQ(model.rowCount(), 2);
    // Four fixed columns plus one per attempt: 4 + 2 = 6.
    ASSERT_EQ(model.columnCount(), 6);
    QStringList headers;
    for (int c = 0; c < model.columnCount(); ++c)
        headers << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headers,
              QStringList({"#", "*Startnr.", "%lcTeam%", "Schüler", "1. Lauf", "2. Lauf"}));
    const auto text = [&](int r, int c) { return model.index(r, c).data().toString(); };
    EXPECT_EQ(text(0, 0), "1");
    // Both of Lia's bibs share one cell, joined by a comma.
    EXPECT_EQ(text(0, 1), "4,5");
    EXPECT_EQ(text(0, 2), "6b");
    EXPECT_EQ(text(0, 3), "Kern, Lia");
    EXPECT_EQ(text(0, 4), "12,34s");
    EXPECT_EQ(model.index(0, 4).data(ResultGridModel::StatusRole).toInt(),
              int(CellStatus::Committed));
    EXPECT_EQ(model.index(0, 5).data(ResultGridModel::StatusRole).toInt(), int(CellStatus::Empty));
    // Columns that are not attempts answer -1 for StatusRole.
    EXPECT_EQ(model.index(0, 2).data(ResultGridModel::StatusRole).toInt(), -1);
    EXPECT_EQ(model.attemptOf(5), 2);
    // Column 6 lies past the last column, and attemptOf gives 0 for it.
    EXPECT_EQ(model.attemptOf(6), 0);

    // Rows changed since a version carry the row mark.
    model.setComparisonVersion(5);
    EXPECT_FALSE(model.index(0, 0).data(ResultGridModel::ChangedRole).toBool());
    EXPECT_TRUE(model.index(1, 0).data(ResultGridModel::ChangedRole).toBool());
    model.setComparisonVersion(std::nullopt);
    EXPECT_FALSE(model.index(1, 0).data(ResultGridModel::ChangedRole).toBool());

    // Heat 2 holds a row whose server result has an attempt out of range: no cell to edit.
    model.setHeat(2);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_FALSE(model.flags(model.index(0, 4)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 4), "9,5", Qt::EditRole));
    EXPECT_EQ(model.index(0, 4).data().toString(), QString());
}

TEST_F(ResultGridModelTest, TypingGoesToTheCacheAndItsNotificationsReachTheView) {
    model.setHeat(1);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    EXPECT_TRUE(model.flags(model.index(1, 5)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(1, 1)) & Qt::ItemIsEditable);
    ASSERT_TRUE(model.setData(model.index(1, 5), "13,1", Qt::EditRole));
    EXPECT_EQ(cache->getStatusOf(1, 2, 2), CellStatus::Edited);
    EXPECT_EQ(model.index(1, 5).data(ResultGridModel::StatusRole).toInt(), int(CellStatus::Edited));
    EXPECT_EQ(changed.count(), 1);

    // Bib 4 is Lia's, so this change for bib 4, attempt 2 shows in row 0, column 5.
    ASSERT_TRUE(cache->addChange(4, 2, std::nullopt));
    cache->setError(4, 2,
                    QStringLiteral("Die Startnummer 4 bezeichnet nicht genau einen Teilnehmer."));
    EXPECT_EQ(model.index(0, 5).data().toString(),
              "Die Startnummer 4 bezeichnet nicht genau einen Teilnehmer.");
    EXPECT_EQ(model.index(0, 5).data(Qt::ToolTipRole).toString(),
              "Fehler: Die Startnummer 4 bezeichnet nicht genau einen Teilnehmer.");
    EXPECT_EQ(reset.count(), 0) << "one cell repaints, not the grid";

    // clear resets the whole model and leaves no rows.
    cache->clear(10);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
}  // namespace plj::client
