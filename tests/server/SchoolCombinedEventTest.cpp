// A school sports day as the sample competition type "Mehrkampf Sekundarstufe" sets it up:
// sprint, long jump and throw with points by formula, the combined sum with its certificate
// level and place, and the class teams' score. The parameters are read from the sample files;
// every number the server answers is recomputed here on its own.
#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "EventBuilder.h"
#include "ParticipantBuilder.h"
#include "ServerTestSuite.h"
#include "TestClient.h"

using namespace plj::ws;

namespace {

class SchoolCombinedEventTest : public ServerTestSuite<SchoolCombinedEventTest> {};

// The global parameters a sample file declares (name and default value), first declaration
// of a name wins; the age-class placeholder is replaced by the class's name.
std::map<QString, double> declaredParameters(const QString& file, const QString& ageClass) {
    // The path is the compile-time data source directory joined with the relative name. A failed
    // open is recorded as a test failure but does not stop the function, so the caller still gets
    // a map, possibly empty.
    QFile f(QStringLiteral(PLJ_DATA_SOURCE_DIR "/") + file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    QXmlStreamReader xml(&f);
    std::map<QString, double> out;
    QString name;
    // Every start element is visited in document order. A Name element sets the pending name, and
    // only the next DefaultValue element after it is stored. A DefaultValue with no pending Name
    // before it is ignored.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("Name")) {
            // The age-class placeholder is substituted before storing. A name such as
            // "$(#current(AgeClass)/Name) EhrenM" becomes "Klasse 5/6 EhrenM", which is the key
            // the test asserts on later.
            name = xml.readElementText().replace(QStringLiteral("$(#current(AgeClass)/Name)"),
                                                 ageClass);
        } else if (xml.name() == QLatin1String("DefaultValue") && !name.isEmpty()) {
            out.try_emplace(name, xml.readElementText().toDouble());
            name.clear();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

// One pupil's raw performances exactly as they are sent to the server. id is the server's
// AthleteID and team is its TeamID.
struct Pupil {
    int id = 0;
    int team = 0;
    bool girl = false;
    // A pupil without a sprint gets no sprint result sent, so no sprint points and no combined
    // total are expected for them.
    std::optional<double> sprint;             // seconds; none: did not run
    std::vector<std::optional<double>> jump;  // metres per attempt; none: foul
    std::vector<std::optional<double>> throws;
};

// A small linear congruential generator: the same results on every run.
class Dice {
public:
    // Draws a multiple of step in [low, high]. For example, 10.4 to 14.8 in steps of 0.01 gives
    // steps = 440, so there are 441 possible values. The bits above the lowest 8 of the state
    // choose among them.
    double between(double low, double high, double step) {
        // Unsigned arithmetic wraps modulo 2^32, so the sequence is fixed. Each value depends on
        // how many draws came before it, so changing the order or number of calls changes every
        // later performance.
        state_ = state_ * 1103515245u + 12345u;
        const int steps = int(std::lround((high - low) / step));
        const double v = low + step * double((state_ >> 8) % unsigned(steps + 1));
        // Whole hundredths, so that the value reads back from its decimal text unchanged.
        return double(std::lround(v * 100)) / 100;
    }

private:
    unsigned state_ = 20260612u;
};

// Returns the largest valid attempt, or none if every attempt is a foul or there are none. For
// example, {none, 3.10, 2.95} gives 3.10.
std::optional<double> bestOf(const std::vector<std::optional<double>>& attempts) {
    std::optional<double> best;
    for (const auto& a : attempts) {
        if (a && (!best || *a > *best))
            best = a;
    }
    return best;
}

int floored(double v) {
    // The 1e-9 is added before flooring so that a quotient that should be whole but lands at
    // 499.9999999 through rounding still counts as 500. Negative points clamp to 0.
    return std::max(0, int(std::floor(v + 1e-9)));
}

// Competition ranking, higher is better.
std::map<int, int> ranking(const std::map<int, double>& values) {
    std::map<int, int> out;
    for (const auto& [who, v] : values) {
        int better = 0;
        for (const auto& [other, w] : values)
            better += std::llround(w) > std::llround(v) ? 1 : 0;
        out[who] = better + 1;
    }
    return out;
}

// Team results are keyed by their first team id and the others by athlete id. Rank results give
// their rank. For every other result the value comes from DistanceInMeter, which is where the
// comparisons below expect points, sums and team scores.
std::map<int, double> numbers(TestClient& c, int provider) {
    std::map<int, double> out;
    for (const AssignedResultType& r : c.drs().getResultTable(provider).Results)
        out[r.TeamId.empty() ? r.AthleteId : r.TeamId.front()] =
            r.Type_ == ResultValueType::Rank ? r.Rank : r.DistanceInMeter;
    return out;
}

// Maps each athlete to the InfoString of the result, used below for the certificate level text.
std::map<int, QString> texts(TestClient& c, int provider) {
    std::map<int, QString> out;
    for (const AssignedResultType& r : c.drs().getResultTable(provider).Results)
        out[r.AthleteId] = r.InfoString;
    return out;
}

}  // namespace

TEST_F(SchoolCombinedEventTest, ThirtyPupilsGetThePointsLevelsAndTeamScoresRecomputedByHand) {
    const QString klasse = QStringLiteral("Klasse 5/6");
    std::map<QString, double> param =
        declaredParameters("CompetitionTypes/Mehrkampf_Sekundarstufe.pct", klasse);
    for (const char* file :
         {"Templates/Sprint_75m.pdt", "Templates/Weitsprung.pdt", "Templates/Wurf_200g.pdt",
          "Templates/Mehrkampf.prt", "Templates/Mannschaftswertung.prt"}) {
        // std::map::merge leaves a key that param already has in the source map. The competition
        // type's values, and then earlier files, therefore win over later ones.
        param.merge(declaredParameters(QString::fromLatin1(file), klasse));
    }
    ASSERT_EQ(param.at("Klasse 5/6 EhrenM"), 1150);
    ASSERT_EQ(param.at("Sprint 75 m Strecke"), 75);
    ASSERT_EQ(param.at("Mehrkampf Mindestanzahl"), 3);

    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Sportfest Sekundarstufe"));
    ParticipantBuilder p(e);
    // Every collected parameter is declared on the event by name, so the "$(name)" arguments of
    // the aggregators below can refer to them.
    for (const auto& [name, value] : param)
        e.parameter(name, value);
    const int ac = e.ageClass(klasse).AgeClassID;
    const int sprint = e.discipline("Sprint 75 m", ac, "Time", "Default", false, 1).DisciplinID;
    const int jump = e.discipline("Weitsprung", ac, "Distance").DisciplinID;
    const int throwing = e.discipline("Wurf 200 g", ac, "Distance").DisciplinID;

    // The evaluation tree the sample type's templates build.
    const int sprintPoints = e.aggregator(5, {e.aggregator(1, {sprint})},
                                          {"$(Sprint 75 m Strecke)", "$(Sprint 75 m a)",
                                           "$(Sprint 75 m c)", "$(Sprint 75 m Zuschlag)"});
    // Each discipline's points come from an aggregator over an inner aggregator of the discipline.
    // Its formula constants are passed as parameter references under the same names that the
    // recomputation further down reads.
    const int jumpPoints =
        e.aggregator(6, {e.aggregator(1, {jump})}, {"$(Weitsprung a)", "$(Weitsprung c)"});
    const int throwPoints =
        e.aggregator(6, {e.aggregator(1, {throwing})}, {"$(Wurf a)", "$(Wurf c)"});
    const std::vector<int> disciplinePoints{sprintPoints, jumpPoints, throwPoints};
    // The total needs all three point values. The recomputation only gives a total to a pupil who
    // has sprint, jump and throw points.
    const int total = e.aggregator(7, disciplinePoints, {"$(Mehrkampf Mindestanzahl)"});
    const int level = e.aggregator(9, {total},
                                   {"$(Klasse 5/6 EhrenM)", "$(Klasse 5/6 SiegerM)",
                                    "$(Klasse 5/6 EhrenW)", "$(Klasse 5/6 SiegerW)"});
    const int place = e.aggregator(3, {total}, {"$(Mehrkampf Stichentscheid)"});
    // A second sum over the same discipline points, with the team's minimum parameter, feeds the
    // team score. That score sums the best members once a class has enough of them.
    const int single =
        e.aggregator(7, disciplinePoints, {"$(Mannschaft Mindestanzahl Disziplinen)"});
    const int teamScore =
        e.aggregator(8, {single}, {"$(Mannschaft Anzahl)", "$(Mannschaft Mindestanzahl)"});
    const int teamPlace = e.aggregator(3, {teamScore}, {"$(Mannschaft Stichentscheid)"});

    // Four classes: 10, 9 and 9 pupils, and a class of two that is too small for a score.
    std::vector<int> teams;
    for (const char* name : {"5a", "5b", "6a", "6b"})
        teams.push_back(p.team(QString::fromLatin1(name), ac).TeamID);
    Dice dice;
    std::vector<Pupil> pupils;
    for (int i = 0; i < 30; ++i) {
        Pupil pupil;
        // Pupils 0 to 9 go to 5a, 10 to 18 to 5b, 19 to 27 to 6a, and 28 and 29 to 6b.
        pupil.team = teams[i < 10 ? 0 : i < 19 ? 1 : i < 28 ? 2 : 3];
        pupil.girl = i % 2 == 1;
        pupil.id = p.athlete(QStringLiteral("Kind%1").arg(i), QStringLiteral("Schule"), {},
                             pupil.team, pupil.girl ? GenderType::FEMALE : GenderType::MALE)
                       .AthleteID;
        if (i != 4)  // ill on the day of the sprint
            pupil.sprint = dice.between(10.4, 14.8, 0.01);
        for (int attempt = 0; attempt < 3; ++attempt) {
            // An attempt is a foul when (i + attempt) % 7 == 0. Pupil 0 fouls attempt 0 and pupil
            // 6 fouls attempt 1. Because fouls draw no value, the foul pattern also shifts every
            // later draw.
            const bool foul = (i + attempt) % 7 == 0;
            pupil.jump.push_back(foul ? std::nullopt
                                      : std::optional(dice.between(2.10, 4.70, 0.01)));
            // Pupils 9 and 22 have no valid throw. Together with pupil 4 without a sprint, 27 of
            // the 30 pupils get a total.
            pupil.throws.push_back(i == 9 || i == 22 ? std::nullopt  // all throws invalid
                                                     : std::optional(dice.between(9.0, 42.0, 0.5)));
        }
        pupils.push_back(pupil);
    }
    // All results are written in one transaction, which is committed only after the loop.
    c.begin();
    for (const Pupil& pupil : pupils) {
        if (pupil.sprint) {
            ResultType r;
            r.Type_ = ResultValueType::Time;
            r.TimeInSeconds = *pupil.sprint;
            c.das().setResult(sprint, 0, std::nullopt, pupil.id, 0, r, 1);
        }
        for (int attempt = 1; attempt <= 3; ++attempt) {
            for (const auto& [discipline, value] :
                 {std::pair(jump, pupil.jump[attempt - 1]),
                  std::pair(throwing, pupil.throws[attempt - 1])}) {
                ResultType r;
                // An invalid attempt is sent as an Info result with distance 0. The info field is
                // set on every attempt, valid or not.
                r.Type_ = value ? ResultValueType::Distance : ResultValueType::Info;
                r.DistanceInMeter = value.value_or(0);
                r.Info = ResultInfo::ung;
                c.das().setResult(discipline, 0, std::nullopt, pupil.id, 0, r, attempt);
            }
        }
    }
    c.commit();

    // Recomputed here from the formulas of the school tables.
    std::map<int, double> expectSprint, expectJump, expectThrow, expectTotal;
    std::map<int, QString> expectLevel;
    for (const Pupil& pupil : pupils) {
        if (pupil.sprint) {
            // Sprint points are floor((distance / (time + Zuschlag) - a) / c), clamped at 0 by
            // floored.
            expectSprint[pupil.id] = floored(
                (param["Sprint 75 m Strecke"] / (*pupil.sprint + param["Sprint 75 m Zuschlag"]) -
                 param["Sprint 75 m a"]) /
                param["Sprint 75 m c"]);
        }
        // Jump and throw points use the best valid attempt: floor((sqrt(best) - a) / c).
        if (const auto m = bestOf(pupil.jump))
            expectJump[pupil.id] =
                floored((std::sqrt(*m) - param["Weitsprung a"]) / param["Weitsprung c"]);
        if (const auto m = bestOf(pupil.throws))
            expectThrow[pupil.id] = floored((std::sqrt(*m) - param["Wurf a"]) / param["Wurf c"]);
        if (expectSprint.contains(pupil.id) && expectJump.contains(pupil.id) &&
            expectThrow.contains(pupil.id)) {
            const double sum =
                expectSprint[pupil.id] + expectJump[pupil.id] + expectThrow[pupil.id];
            expectTotal[pupil.id] = sum;
            const QString g = pupil.girl ? QStringLiteral("W") : QStringLiteral("M");
            // Limits are chosen by the gender suffix M or W. At or above Ehren gives Ehrenurkunde,
            // otherwise at or above Sieger gives Siegerurkunde, else Teilnehmerurkunde.
            expectLevel[pupil.id] = sum >= param["Klasse 5/6 Ehren" + g]    ? "Ehrenurkunde"
                                    : sum >= param["Klasse 5/6 Sieger" + g] ? "Siegerurkunde"
                                                                            : "Teilnehmerurkunde";
        }
    }
    std::map<int, double> expectTeam;
    for (int team : teams) {
        std::vector<double> members;
        for (const Pupil& pupil : pupils) {
            if (pupil.team == team && expectTotal.contains(pupil.id))
                members.push_back(expectTotal[pupil.id]);
        }
        // A class with fewer totals than the team minimum gets no score at all, not a score of 0.
        // Class 6b has at most two pupils.
        if (double(members.size()) < param["Mannschaft Mindestanzahl"])
            continue;
        // Sorting through reverse iterators orders the totals from highest to lowest, so the loop
        // sums the best "Mannschaft Anzahl" of them.
        std::sort(members.rbegin(), members.rend());
        double sum = 0;
        for (std::size_t i = 0; i < members.size() && double(i) < param["Mannschaft Anzahl"]; ++i)
            sum += members[i];
        expectTeam[team] = sum;
    }

    ASSERT_EQ(expectTotal.size(), 27u) << "a pupil without sprint and two without a valid throw";
    ASSERT_EQ(expectTeam.size(), 3u) << "class 6b is too small";
    // Whole maps are compared, so the server must also leave out every pupil the recomputation
    // gave no value.
    EXPECT_EQ(numbers(c, sprintPoints), expectSprint);
    EXPECT_EQ(numbers(c, jumpPoints), expectJump);
    EXPECT_EQ(numbers(c, throwPoints), expectThrow);
    EXPECT_EQ(numbers(c, total), expectTotal);
    EXPECT_EQ(texts(c, level), expectLevel);
    std::map<int, double> expectPlace;
    for (const auto& [who, rank] : ranking(expectTotal))
        expectPlace[who] = rank;
    EXPECT_EQ(numbers(c, place), expectPlace);
    EXPECT_EQ(numbers(c, teamScore), expectTeam);
    std::map<int, double> expectTeamPlace;
    for (const auto& [who, rank] : ranking(expectTeam))
        expectTeamPlace[who] = rank;
    EXPECT_EQ(numbers(c, teamPlace), expectTeamPlace);
    // Every certificate level occurs, so the limits are really tested.
    std::set<QString> levels;
    for (const auto& [who, text] : expectLevel)
        levels.insert(text);
    EXPECT_EQ(levels.size(), 3u);
}
