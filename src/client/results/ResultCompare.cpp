/*
 * Compares results and list cells. CompareResult ranks two parsed results of the same kind by
 * their measure. CompareListItems tries to read each text cell through StringToResult, orders
 * result cells with the better one first and before plain text, and orders the remaining texts by
 * German collation with empty texts last. resultToFloat and isEmptyResult are small helpers, and
 * no function keeps state.
 */
#include "client/results/ResultCompare.h"

#include <optional>

#include "client/results/ResultText.h"
#include "core/GermanCollation.h"

namespace plj::client {

namespace {

using ws::ResultValueType;

template <class T>
int sign(T value) {
    // Maps any value to -1, 0 or 1; for a double difference that is NaN both tests are false, so
    // the outcome is 0.
    return (value > 0) - (value < 0);
}

std::optional<ws::ResultType> detectResult(const QString& text) {
    ws::ResultType result;
    // Text that StringToResult does not accept counts as no result, so such a cell falls back to
    // text ordering.
    if (!StringToResult(text, ResultValueType::Info, result))
        return std::nullopt;
    return result;
}

int compareCells(const QString& text1, const QString& text2) {
    const std::optional<ws::ResultType> r1 = detectResult(text1);
    const std::optional<ws::ResultType> r2 = detectResult(text2);
    if (r1 && r2) {
        // Two cell results of different kinds count as equal here, while CompareResult would rank
        // an Info result below the other kinds.
        if (r1->Type_ != r2->Type_)
            return 0;
        // Better results first.
        return -CompareResult(*r1, *r2);
    }
    if (r1)
        return -1;
    if (r2)
        return 1;
    // Example: "" against "Meier" gives 1, so the empty cell sorts after the name, before
    // collation is ever asked.
    if (text1.isEmpty() != text2.isEmpty())
        return text1.isEmpty() ? 1 : -1;
    return sign(GermanCollation::compare(text1, text2));
}

}  // namespace

double resultToFloat(const ws::ResultType& result) {
    switch (result.Type_) {
        case ResultValueType::Distance:
            return result.DistanceInMeter;
        case ResultValueType::Time:
            return result.TimeInSeconds;
        case ResultValueType::Rank:
            return result.Rank;
        case ResultValueType::Info:
        case ResultValueType::InfoString:
            break;
    }
    return 0;
}

int CompareResult(const ws::ResultType& a, const ws::ResultType& b) {
    if (a.Type_ != b.Type_) {
        if (a.Type_ == ResultValueType::Info)
            return -1;
        if (b.Type_ == ResultValueType::Info)
            return 1;
        return 0;
    }
    switch (a.Type_) {
        case ResultValueType::Distance:
            return sign(a.DistanceInMeter - b.DistanceInMeter);
        case ResultValueType::Time:
            // Time and rank subtract the other way round: 10.5 s against 11.2 s gives sign(0.7) =
            // 1, so the smaller value wins.
            return sign(b.TimeInSeconds - a.TimeInSeconds);
        case ResultValueType::Rank:
            // Widening to qint64 keeps the difference of two extreme int ranks from overflowing.
            return sign(qint64(b.Rank) - qint64(a.Rank));
        case ResultValueType::Info:
        case ResultValueType::InfoString:
            break;
    }
    return 0;
}

bool isEmptyResult(const ws::AssignedResultType* result) {
    return !result || result->ResultID == 1;
}

int CompareListItems(const QString& text1, const QString& text2, bool descending) {
    const int order = compareCells(text1, text2);
    // Negating the whole outcome also moves empty cells and non-result cells to the front in a
    // descending sort.
    return descending ? -order : order;
}

}  // namespace plj::client
