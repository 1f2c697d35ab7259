#pragma once

#include <QString>

#include <optional>

#include "protocol/types/ParticipantTypes.h"

namespace plj::client {

// The team rules of an age class as the age-class window's spin boxes show them. The stored
// encoding differs: a maximum below the minimum means "no upper bound" (stored as -1), and the
// per-gender limits are stored as the largest allowed count plus one (0: unlimited).
struct AgeClassSpins {
    int minimum = 0;        // 0: no lower bound
    int maximum = -1;       // below minimum: no upper bound
    int genderMinimum = 0;  // 0: the gender mix is not checked
    int maleLessThan = 0;   // the stored value; the box's label shows it minus one
    int femaleLessThan = 0;

    bool operator==(const AgeClassSpins&) const = default;
};

namespace AgeClassRules {

inline constexpr int kSpinMaximum = 99;

// The record a new age class starts from: no name, no bounds, no fee.
ws::AgeClassInfoType emptyRecord();
// The boxes for a stored record. An unbounded maximum shows as minimum - 1, so that one click
// up gives the minimum.
AgeClassSpins spinsOf(const ws::AgeClassInfoType& stored);
// The stored maximum for the boxes' values (-1 for no upper bound).
int storedMaximum(int minimum, int maximum);
// The maximum after the user changed the minimum from previousMinimum: a bounded maximum below
// the new minimum moves up to it; an unbounded one stays unbounded.
int maximumAfterMinimumChange(int previousMinimum, int minimum, int maximum);

// The labels beside the boxes.
QString minimumLabel(int minimum);
QString maximumLabel(int minimum, int maximum);
QString genderMixLabel(int genderMinimum);
QString perGenderLabel(int lessThan);

// The list's columns.
QString feeText(double fee);
QString minimumText(const ws::AgeClassInfoType& a);
QString maximumText(const ws::AgeClassInfoType& a);
QString genderText(const ws::AgeClassInfoType& a);

// The age-class info sent for the detail group. error is set (and nothing returned) for a
// blank name or an unreadable start fee.
struct ReadResult {
    std::optional<ws::AgeClassInfoType> info;
    QString error;
};
ReadResult read(const QString& name, const QString& feeText, const AgeClassSpins& spins);

// Whether the detail group differs from the stored record (name compared case-sensitively).
bool differs(const ws::AgeClassInfoType& stored, const ReadResult& read);

}  // namespace AgeClassRules

}  // namespace plj::client
