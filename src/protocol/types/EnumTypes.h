/*
 * Each service enumeration is declared through PLJ_WS_ENUM as a type name followed by its values.
 * Reordering the values changes the starting value of every member declared with {}; moving
 * UNLOCKED first, for example, would make ParticipantsListLocked start as UNLOCKED.
 */
#pragma once

// The enumerations of the services; the first value is a member's initial value.

#include "protocol/WsEnum.h"

namespace plj::ws {

PLJ_WS_ENUM(ParticipantsImportStreamFormatType, Portalis, Portalis_ZIP)
PLJ_WS_ENUM(PriceType, PER_ATHLETE)
PLJ_WS_ENUM(ResultAssignmentType, byAthleteOrTeam, byBib, byLane)
PLJ_WS_ENUM(SquadAssignmentType, teamDistributed, teamGrouped, randomDistribution,
            allSquadsInOneHeat)
PLJ_WS_ENUM(LockType, LOCKED, UNLOCKED, PENDING, NOTLOADED)
PLJ_WS_ENUM(AssignmentType, ASSIGN, REMOVE)
PLJ_WS_ENUM(GenderType, MALE, FEMALE, NotSpecified)
PLJ_WS_ENUM(ResultValueType, Distance, Time, Info, Rank, InfoString)
PLJ_WS_ENUM(ResultInfo, disq, aufg, na, ab, ung)
PLJ_WS_ENUM(TypeEnumType, type_double)
PLJ_WS_ENUM(clientType, NATIVE, WEB_UI)
PLJ_WS_ENUM(CupItemType, AgeClass, Team, Athlete)
PLJ_WS_ENUM(CompatibilityInformation, UNKNOWN, FULL, FEATURE_RESTRICTED, NO_COMPATIBILITY)

}  // namespace plj::ws
