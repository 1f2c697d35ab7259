// The evaluation engine on its own, fed from memory: ranking at display precision, countback,
// parameter texts, formulas that cannot be computed, and loops in stored data.
#include <gtest/gtest.h>

#include <functional>

#include "protocol/PljFault.h"
#include "server/evaluation/EvaluationEngine.h"
#include "server/evaluation/EvaluationSource.h"

using namespace plj::server;
using namespace plj::ws;

namespace {

// Each builder sets Type_ and the one field that type is read from; numbers() below takes
// TimeInSeconds for Time and DistanceInMeter for every other type.
ResultType metres(double m) {
    ResultType r;
    r.Type_ = ResultValueType::Distance;
    r.DistanceInMeter = m;
    return r;
}

ResultType seconds(double s) {
    ResultType r;
    r.Type_ = ResultValueType::Time;
    r.TimeInSeconds = s;
    return r;
}

// An attempt that holds only an info code such as disq or ung and no measurement.
ResultType info(ResultInfo code) {
    ResultType r;
    r.Type_ = ResultValueType::Info;
    r.Info = code;
    return r;
}

// An event in memory: disciplines are ids below 100, aggregators from 100 on.
class MemorySource : public EvaluationSource {
public:
    // Lookups answer std::nullopt for an id not in the maps; the loop test shows the engine
    // turning the unknown aggregator 555 into fault 13.
    std::optional<AggregatorRow> aggregator(int id) override {
        const auto it = aggregators.find(id);
        return it != aggregators.end() ? std::optional(it->second) : std::nullopt;
    }
    std::optional<EvalTable> discipline(int id) override {
        const auto it = disciplines.find(id);
        return it != disciplines.end() ? std::optional(it->second) : std::nullopt;
    }
    // The event id is ignored: a name resolves only through globals, so "Zwei" gives 2 whatever
    // event is asked for.
    std::optional<double> globalParameter(int, const QString& name) override {
        const auto it = globals.find(name);
        return it != globals.end() ? std::optional(it->second) : std::nullopt;
    }
    // operator[] inserts a default EvalAthlete for an id never added, so this lookup never reports
    // a missing athlete.
    EvalAthlete athlete(int id) override { return athletes[id]; }

    // A single-athlete discipline; each participant's results are its attempts in order.
    void addDiscipline(int id, ValueKind kind, int attempts,
                       const std::map<int, std::vector<ResultType>>& results) {
        // Value i of a participant becomes attempt i + 1 with a third field of 0, so {4.10, 3.90}
        // gives attempts 1 and 2; a participant with fewer values than attempts simply has no
        // cells for the rest.
        EvalTable t;
        t.shape = ProviderShape{false, attempts, QString(), kind};
        for (const auto& [participant, values] : results) {
            for (std::size_t i = 0; i < values.size(); ++i)
                t.rows[participant].push_back(EvalCell{int(i + 1), values[i], 0});
        }
        disciplines[id] = t;
    }
    void addAggregator(int id, int templateId, std::vector<int> inputs, QStringList parameters) {
        // A second call with the same id replaces the row, as assigning into disciplines does; the
        // parameter loop below relies on this to reuse id 100.
        aggregators[id] = AggregatorRow{id, 1, templateId, std::move(inputs), parameters};
    }

    std::map<int, AggregatorRow> aggregators;
    std::map<int, EvalTable> disciplines;
    std::map<QString, double> globals;
    std::map<int, EvalAthlete> athletes;
};

// The rows of a computed table as participant → rank, points or text.
std::map<int, int> ranks(const EvalTable& t) {
    // Only the first cell of each row is read; cells.at(0) throws std::out_of_range for a row
    // without cells.
    std::map<int, int> out;
    for (const auto& [p, cells] : t.rows)
        out[p] = cells.at(0).value.Rank;
    return out;
}

std::map<int, double> numbers(const EvalTable& t) {
    std::map<int, double> out;
    for (const auto& [p, cells] : t.rows) {
        const ResultType& v = cells.at(0).value;
        out[p] = v.Type_ == ResultValueType::Time ? v.TimeInSeconds : v.DistanceInMeter;
    }
    return out;
}

// Returns the PljFault's exceptionId, or -1 when the call returns normally; any other exception
// passes through.
int faultOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const plj::ws::PljFault& f) {
        return f.exceptionId();
    }
    return -1;
}

}  // namespace

// Three times tie at 10.00 s on place 1, so 10.02 s comes fourth, not second: tied places use up
// the places after them.
TEST(EvaluationEngineTest, PlacesShareTiesAtDisplayPrecisionAndSkipTheNext) {
    MemorySource s;
    // 10.004 s, 10.00 s and 9.999 s all show as 10.00 s.
    s.addDiscipline(1, ValueKind::Time, 1,
                    {{11, {seconds(10.004)}},
                     {12, {seconds(10.00)}},
                     {13, {seconds(10.02)}},
                     {14, {seconds(9.999)}},
                     {15, {info(ResultInfo::disq)}},
                     {16, {seconds(0)}}});
    s.addAggregator(100, 3, {1}, {"0"});
    EvaluationEngine e(s);
    EXPECT_EQ(ranks(e.table(100)), (std::map<int, int>{{11, 1}, {12, 1}, {13, 4}, {14, 1}}))
        << "a disqualified runner and a time of 0 get no place";
}

// Sorted, 11 and 13 have 4.10, 3.90, 3.80; 12 has 4.10, 3.95; 14 only 4.10; 15 has 4.00, 4.00.
// With "1" the 4.10 tie falls to the second-best attempt: 3.95 beats 3.90, which beats none; with
// "0" all four stay on place 1.
TEST(EvaluationEngineTest, CountbackBreaksTiesByTheNextBestAttempts) {
    MemorySource s;
    s.addDiscipline(1, ValueKind::Distance, 3,
                    {{11, {metres(4.10), metres(3.90), metres(3.80)}},
                     {12, {metres(3.95), metres(4.10), info(ResultInfo::ung)}},
                     {13, {metres(3.80), metres(3.90), metres(4.10)}},  // 11 in other order
                     {14, {metres(4.10)}},                              // no further attempts
                     {15, {metres(4.00), metres(4.00)}}});
    s.addAggregator(100, 3, {1}, {"1"});
    s.addAggregator(101, 3, {1}, {"0"});
    EvaluationEngine e(s);
    EXPECT_EQ(ranks(e.table(100)),
              (std::map<int, int>{{12, 1}, {11, 2}, {13, 2}, {14, 4}, {15, 5}}))
        << "the second-best attempt decides; no further attempt loses against any";
    EXPECT_EQ(ranks(e.table(101)),
              (std::map<int, int>{{11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 5}}));
}

// Participant 11's 3.0, 5.0, 4.0 sum to 9.0 over the best two and 12.0 over all three; 12 has only
// 2.0 in every case. "#Versuche-1" is 3 − 1 = 2, "#Versuche+0" is 3, and both "$(Zwei)" and the
// bare "Zwei" read the global 2.
TEST(EvaluationEngineTest, ParametersAreNumbersAttemptCountsOrGlobalParameters) {
    MemorySource s;
    s.addDiscipline(1, ValueKind::Distance, 3,
                    {{11, {metres(3.0), metres(5.0), metres(4.0)}}, {12, {metres(2.0)}}});
    s.globals = {{"Zwei", 2}, {"Faktor", 10}};
    struct Case {
        QStringList parameters;
        double sum11;
    };
    // "Summe der besten Versuche" over 3 attempts.
    for (const Case& c : {Case{{"2"}, 9.0}, Case{{"#Versuche-1"}, 9.0}, Case{{"#Versuche+0"}, 12.0},
                          Case{{"$(Zwei)"}, 9.0}, Case{{"Zwei"}, 9.0}, Case{{"0"}, 12.0}}) {
        s.addAggregator(100, 2, {1}, c.parameters);
        EvaluationEngine e(s);
        EXPECT_EQ(numbers(e.table(100)), (std::map<int, double>{{11, c.sum11}, {12, 2.0}}))
            << c.parameters.join(',').toStdString();
    }
    // "$(Weg)" names no global parameter; the fault carries the template name, the parameter's
    // position counted from 1, and the missing name.
    s.addAggregator(101, 4, {1}, {"$(Faktor)", "$(Weg)"});
    try {
        EvaluationEngine(s).table(101);
        ADD_FAILURE() << "a vanished parameter must be reported";
    } catch (const plj::ws::PljFault& f) {
        EXPECT_EQ(f.exceptionId(), 57);
        EXPECT_EQ(f.parameters(), (std::vector<QString>{"Punkte linear", "2", "Weg"}));
    }
    // Template 4 takes two parameters above; given only one, it is refused with fault 215.
    s.addAggregator(102, 4, {1}, {"1"});
    EXPECT_EQ(faultOf([&] { EvaluationEngine(s).table(102); }), 215);
}

// Template 5 with 50, 3.648, 0.0066, 0.24 gives (50 / (8.00 + 0.24) − 3.648) / 0.0066 = 366.7,
// kept as 366; for 12, (50 / 0.48 − 3.648) / 0.0066 = 15230.1; for 30.0 s the value is negative
// and becomes 0.
TEST(EvaluationEngineTest, AFormulaWithoutAValueGivesNoResultForThatParticipant) {
    MemorySource s;
    s.addDiscipline(1, ValueKind::Time, 1,
                    {{11, {seconds(8.00)}}, {12, {seconds(0.24)}}, {13, {seconds(30.0)}}});
    s.addDiscipline(2, ValueKind::Distance, 1,
                    {{11, {metres(2.45)}}, {12, {metres(-1.0)}}, {13, {metres(0.5)}}});
    s.addAggregator(100, 5, {1}, {"50", "3.648", "0.0066", "0.24"});
    s.addAggregator(101, 5, {1}, {"50", "3.648", "0.0066", "-0.24"});  // 0.24 s - 0.24 = 0
    // Template 6 works on the square root of the distance: (√2.45 − 1.0935) / 0.00208 = 226.8,
    // kept as 226; √0.5 lies below 1.0935, so 13 gets 0.
    s.addAggregator(102, 6, {2}, {"1.0935", "0.00208"});
    s.addAggregator(103, 6, {2}, {"1.0935", "0"});       // division by 0
    s.addAggregator(104, 4, {2}, {"1.7e308", "1e308"});  // beyond any number
    EvaluationEngine e(s);
    EXPECT_EQ(numbers(e.table(100)), (std::map<int, double>{{11, 366}, {12, 15230}, {13, 0}}))
        << "slow runners get 0 points, not fewer";
    EXPECT_EQ(numbers(e.table(101)).count(12), 0u);
    EXPECT_EQ(numbers(e.table(102)), (std::map<int, double>{{11, 226}, {13, 0}}))
        << "a negative distance has no root";
    EXPECT_TRUE(e.table(103).rows.empty());
    // Already for participant 11, 1.7e308 + 1e308 · 2.45 exceeds the largest double.
    EXPECT_TRUE(e.table(104).rows.empty());
}

// Aggregator 100 draws on discipline 1 and on 101, and 101 draws on 100, so asking for 101 reaches
// itself through 100 and ends in fault 216; an id that is neither discipline nor aggregator gives
// fault 13.
TEST(EvaluationEngineTest, ALoopInStoredDataIsRefusedInsteadOfRecursingForever) {
    MemorySource s;
    s.addDiscipline(1, ValueKind::Points, 1, {{11, {metres(100)}}});
    s.addAggregator(100, 7, {1, 101}, {"1"});
    s.addAggregator(101, 7, {100}, {"1"});
    EXPECT_EQ(faultOf([&] { EvaluationEngine(s).table(101); }), 216);
    EXPECT_EQ(faultOf([&] { EvaluationEngine(s).table(555); }), 13);
}
