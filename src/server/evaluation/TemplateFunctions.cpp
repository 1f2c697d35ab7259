/*
 * Implements the aggregator templates as functions that fill an output EvalTable from a
 * TemplateCall's input tables, parameters and source. find maps template ids 1 to 12 to them and
 * returns null for any other id. Every function writes at most one cell per participant through
 * put, ranking and reading values through EvalRanking. Points are stored as Distance values,
 * places as Rank values and certificate levels as InfoString texts.
 */
#include "server/evaluation/TemplateFunctions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "server/evaluation/EvalRanking.h"
#include "server/evaluation/EvaluationSource.h"
#include "server/services/FaultCatalog.h"

namespace plj::server {

using plj::ws::GenderType;
using plj::ws::ResultType;
using plj::ws::ResultValueType;

namespace {

// Any type other than Time and Rank, Info and InfoString included, becomes a Distance holding the
// number. Rank rounds to the nearest integer, so 2.5 becomes 3.
ResultType withNumber(ResultValueType type, double v) {
    ResultType r;
    r.Type_ = type;
    switch (type) {
        case ResultValueType::Time:
            r.TimeInSeconds = v;
            break;
        case ResultValueType::Rank:
            r.Rank = int(std::lround(v));
            break;
        default:
            r.Type_ = ResultValueType::Distance;
            r.DistanceInMeter = v;
            break;
    }
    return r;
}

ResultType pointsResult(double p) {
    return withNumber(ResultValueType::Distance, p);
}

ResultType rankResult(int place) {
    return withNumber(ResultValueType::Rank, place);
}

ResultType textResult(const char* text) {
    ResultType r;
    r.Type_ = ResultValueType::InfoString;
    r.InfoString = QString::fromUtf8(text);
    return r;
}

void put(EvalTable& out, int participant, const ResultType& value) {
    // Replaces any earlier row of the participant with a single cell: attempt 1, result id 0.
    out.rows[participant] = {EvalCell{1, value, 0}};
}

// The participant's valid results, best first.
std::vector<ResultType> validBestFirst(const std::vector<EvalCell>& cells) {
    // Results without a ranking key are dropped. stable_sort keeps results with equal keys in
    // their input order.
    std::vector<std::pair<EvalRanking::Key, ResultType>> valid;
    for (const EvalCell& c : cells) {
        if (const auto k = EvalRanking::key(c.value))
            valid.emplace_back(*k, c.value);
    }
    std::stable_sort(valid.begin(), valid.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<ResultType> out;
    for (auto& v : valid)
        out.push_back(std::move(v.second));
    return out;
}

// Applies a formula to each participant's best valid result of the one input.
template <class F>
void perBest(const TemplateCall& call, EvalTable& out, F formula) {
    for (const auto& [participant, cells] : call.inputs.front()->rows) {
        const std::optional<ResultType> best = EvalRanking::best(cells);
        // A participant without a valid best gets no row, and neither does one whose formula
        // returns nothing.
        if (!best)
            continue;
        if (const std::optional<ResultType> value = formula(participant, *best))
            put(out, participant, *value);
    }
}

std::optional<ResultType> formulaPoints(double formulaValue) {
    const std::optional<double> p = TemplateFunctions::points(formulaValue);
    return p ? std::optional<ResultType>(pointsResult(*p)) : std::nullopt;
}

// A count parameter: below 1 means all.
std::size_t countOrAll(double n, std::size_t all) {
    // The 1e-9 keeps a count such as 2.9999999999 from flooring to 2. With 5 results, n = 3 gives
    // 3, n = 0 gives 5 and n = 7 gives 5.
    return n < 1 ? all : std::min(all, std::size_t(std::floor(n + 1e-9)));
}

// The best `count` (a count parameter) of valid results added up, as a result of the best
// one's kind; results must not be empty.
ResultType sumOfBestN(std::vector<ResultType> results, double count) {
    std::stable_sort(results.begin(), results.end(), [](const auto& a, const auto& b) {
        // Dereferencing key and number needs every result to be valid, which validBestFirst and
        // EvalRanking::best provide.
        return *EvalRanking::key(a) > *EvalRanking::key(b);
    });
    double sum = 0;
    const std::size_t n = countOrAll(count, results.size());
    for (std::size_t i = 0; i < n; ++i)
        sum += *EvalRanking::number(results[i]);
    // The sum takes the kind of the best result, so times of 10.5 and 11.0 add up to a Time of
    // 21.5.
    return withNumber(results.front().Type_, sum);
}

const char* const kHonour = "Ehrenurkunde";
const char* const kWinner = "Siegerurkunde";
const char* const kTaking = "Teilnehmerurkunde";

void bestAttempt(const TemplateCall& call, EvalTable& out) {
    for (const auto& [participant, cells] : call.inputs.front()->rows) {
        if (const std::optional<ResultType> best = EvalRanking::best(cells)) {
            put(out, participant, *best);
            continue;
        }
        // Nothing valid: the first info code (or free text) stands for the participant.
        const auto shown = std::find_if(cells.begin(), cells.end(), [](const EvalCell& c) {
            return c.value.Type_ == ResultValueType::Info ||
                   c.value.Type_ == ResultValueType::InfoString;
        });
        if (shown != cells.end())
            put(out, participant, shown->value);
    }
}

void sumOfBest(const TemplateCall& call, EvalTable& out) {
    for (const auto& [participant, cells] : call.inputs.front()->rows) {
        std::vector<ResultType> valid = validBestFirst(cells);
        if (!valid.empty())
            put(out, participant, sumOfBestN(std::move(valid), call.parameters[0]));
    }
}

void placing(const TemplateCall& call, EvalTable& out) {
    // With parameter 0 at 0.5 or more, all of a participant's keys, best first, go into the
    // ranking. Without it, only the best key does.
    const bool countback = call.parameters[0] >= 0.5;
    std::map<int, std::vector<EvalRanking::Key>> keys;
    for (const auto& [participant, cells] : call.inputs.front()->rows) {
        std::vector<EvalRanking::Key> k = EvalRanking::keysBestFirst(cells);
        if (!countback && k.size() > 1)
            k.resize(1);
        keys[participant] = std::move(k);
    }
    for (const auto& [participant, place] : EvalRanking::places(keys))
        put(out, participant, rankResult(place));
}

void linearPoints(const TemplateCall& call, EvalTable& out) {
    const double a = call.parameters[0];
    const double b = call.parameters[1];
    perBest(call, out, [&](int, const ResultType& best) {
        // Points are a + b times the best value, floored and at least 0 (see points). With a = 10
        // and b = 2, a result of 3.6 m gives 17.
        return formulaPoints(a + b * *EvalRanking::number(best));
    });
}

void runPoints(const TemplateCall& call, EvalTable& out) {
    const double distance = call.parameters[0];
    const double a = call.parameters[1];
    const double c = call.parameters[2];
    const double extra = call.parameters[3];
    perBest(call, out, [&](int, const ResultType& best) -> std::optional<ResultType> {
        // extra is added to the time before dividing. A time of zero or less, or NaN, gives no
        // row. With distance 100, a = 2 and c = 0.1, a time of 12.5 gives (8 - 2) / 0.1 = 60
        // points.
        const double t = *EvalRanking::number(best) + extra;
        if (!(t > 0))
            return std::nullopt;
        return formulaPoints((distance / t - a) / c);
    });
}

void jumpThrowPoints(const TemplateCall& call, EvalTable& out) {
    const double a = call.parameters[0];
    const double c = call.parameters[1];
    // With a = 1 and c = 0.01, a result of 4 m gives (2 - 1) / 0.01 = 100 points.
    perBest(call, out, [&](int, const ResultType& best) {
        // number() is never negative for a distance; the root is defined.
        return formulaPoints((std::sqrt(*EvalRanking::number(best)) - a) / c);
    });
}

void combinedSum(const TemplateCall& call, EvalTable& out) {
    struct Sum {
        double points = 0;
        std::size_t inputs = 0;
    };
    std::map<int, Sum> sums;
    // Each input where a participant has a valid best adds that value and counts one input.
    // Parameter 0 is the minimum number of such inputs, so a minimum of 3 leaves out whoever
    // scored in only two.
    for (const EvalTable* input : call.inputs) {
        for (const auto& [participant, cells] : input->rows) {
            if (const std::optional<ResultType> best = EvalRanking::best(cells)) {
                Sum& s = sums[participant];
                s.points += *EvalRanking::number(*best);
                ++s.inputs;
            }
        }
    }
    const double minimum = call.parameters[0];
    for (const auto& [participant, s] : sums) {
        if (double(s.inputs) + 1e-9 >= minimum)
            put(out, participant, pointsResult(s.points));
    }
}

void teamScore(const TemplateCall& call, EvalTable& out) {
    std::map<int, std::vector<ResultType>> members;
    for (const auto& [athlete, cells] : call.inputs.front()->rows) {
        // Athletes without a team (team id 0) are skipped. Each team gathers its members' best
        // results. Parameter 1 is the minimum number of members, and parameter 0 is how many of
        // the best are added.
        const int team = call.source.athlete(athlete).teamId;
        if (team == 0)
            continue;
        if (const std::optional<ResultType> best = EvalRanking::best(cells))
            members[team].push_back(*best);
    }
    const double minimum = call.parameters[1];
    for (auto& [team, results] : members) {
        if (double(results.size()) + 1e-9 < minimum)
            continue;
        put(out, team, sumOfBestN(std::move(results), call.parameters[0]));
    }
}

void levelByPoints(const TemplateCall& call, EvalTable& out) {
    const std::vector<double>& p = call.parameters;
    perBest(call, out, [&](int participant, const ResultType& best) {
        // Girls have limits of their own; everybody else (boys, no gender given, teams) the
        // first pair.
        const bool female = !call.inputs.front()->shape.team &&
                            call.source.athlete(participant).gender == GenderType::FEMALE;
        const double honour = female ? p[2] : p[0];
        const double winner = female ? p[3] : p[1];
        const double points = *EvalRanking::number(best);
        // Limits are inclusive: with an honour limit of 1200, exactly 1200 points reach the honour
        // certificate.
        const char* level = points + 1e-9 >= honour   ? kHonour
                            : points + 1e-9 >= winner ? kWinner
                                                      : kTaking;
        return std::optional<ResultType>(textResult(level));
    });
}

void levelByShare(const TemplateCall& call, EvalTable& out) {
    const std::map<int, int> places = EvalRanking::placesByBest(*call.inputs.front());
    const double field = double(places.size());
    // The best AnteilEhren percent of the ranked field get the honour certificate, the next
    // AnteilSieger percent the winner's one; tied participants share the better level.
    const double honourUpTo = field * call.parameters[0] / 100 + 1e-9;
    const double winnerUpTo = field * (call.parameters[0] + call.parameters[1]) / 100 + 1e-9;
    for (const auto& [participant, place] : places) {
        // With 20 ranked, AnteilEhren 10 and AnteilSieger 30, places 1 to 2 get the honour
        // certificate, 3 to 8 the winner's and the rest the taking-part one.
        const char* level = place <= honourUpTo ? kHonour : place <= winnerUpTo ? kWinner : kTaking;
        put(out, participant, textResult(level));
    }
}

void rankPoints(const TemplateCall& call, EvalTable& out) {
    std::map<int, std::pair<int, std::size_t>> sums;  // sum of places, number of inputs
    for (const EvalTable* input : call.inputs) {
        for (const auto& [participant, place] : EvalRanking::placesByBest(*input)) {
            auto& s = sums[participant];
            s.first += place;
            ++s.second;
        }
    }
    // Only a participant placed in every input can be compared with the others.
    for (const auto& [participant, s] : sums) {
        // The sum of places is put out as a Rank value. Places 2 and 5 in two inputs give 7.
        if (s.second == call.inputs.size())
            put(out, participant, rankResult(s.first));
    }
}

// Per cup participant the best value of each event (one input per event), the best n of them
// added up (n below 1: all). Whoever has values in fewer events gets the sum of those: the
// cup's participation minimums decide who is a finisher, not this sum.
void cupSum(const TemplateCall& call, EvalTable& out) {
    // Without a cup, the NeedsCupData fault is raised with the template's name.
    if (call.cupId == 0)
        FaultCatalog::raise(FaultCatalog::NeedsCupData, {QString::fromUtf8(call.tmpl.name)});
    std::map<int, std::vector<ResultType>> perEvent;
    for (const EvalTable* input : call.inputs) {
        for (const auto& [participant, cells] : input->rows) {
            if (std::optional<ResultType> best = EvalRanking::best(cells))
                perEvent[participant].push_back(std::move(*best));
        }
    }
    for (auto& [participant, results] : perEvent)
        put(out, participant, sumOfBestN(std::move(results), call.parameters[0]));
}

}  // namespace

// A non-finite value gives no points. Any other value is floored with a 1e-9 tolerance and raised
// to at least 0, so 59.9999999999 gives 60 and -3.2 gives 0.
std::optional<double> TemplateFunctions::points(double formulaValue) {
    if (!std::isfinite(formulaValue))
        return std::nullopt;
    return std::max(0.0, std::floor(formulaValue + 1e-9));
}

TemplateFunctions::Function TemplateFunctions::find(int templateId) {
    static const std::map<int, Function> table{
        {1, bestAttempt},   {2, sumOfBest},       {3, placing},     {4, linearPoints},
        {5, runPoints},     {6, jumpThrowPoints}, {7, combinedSum}, {8, teamScore},
        {9, levelByPoints}, {10, levelByShare},   {11, rankPoints}, {12, cupSum},
    };
    const auto it = table.find(templateId);
    return it != table.end() ? it->second : nullptr;
}

}  // namespace plj::server
