#pragma once

#include <QString>

#include "protocol/types/ResultTypes.h"

// Comparing results: which of two results is better, and the result-aware ordering of list
// cells. Pure functions without state.
namespace plj::client {

// The numeric value of a distance, time or rank; 0 for every other kind.
double resultToFloat(const ws::ResultType& result);

// 1 when a is better, -1 when worse, 0 when equal or not comparable. More distance is better,
// less time and a lower rank are better; an Info result is worse than any other kind.
int CompareResult(const ws::ResultType& a, const ws::ResultType& b);

// True for an absent result and for one with ResultID 1.
bool isEmptyResult(const ws::AssignedResultType* result);

// The ordering of two text cells of a list: cells that read as results order by the result
// (distance descending, time and rank ascending; different kinds are equal) and before cells
// that do not; other texts (names) in German order ignoring case, empty ones last. Negative when
// text1 sorts first; a descending sort reverses the outcome.
int CompareListItems(const QString& text1, const QString& text2, bool descending);

}  // namespace plj::client
