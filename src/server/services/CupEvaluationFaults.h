#pragma once

namespace plj::server {

// The fault ids of cup evaluations and cup compilations (texts in FaultCatalog).
namespace CupEvaluationFaults {
inline constexpr int OneSourcePerEvent = 322;
inline constexpr int CupEvaluationAsInput = 323;
inline constexpr int FeedsEventEvaluation = 324;
inline constexpr int NoOwnSourceLeft = 325;
inline constexpr int CollectionNeedsCupEvaluations = 326;
}  // namespace CupEvaluationFaults

}  // namespace plj::server
