/*
 * Converts an age class's team rules between the stored record and the window's spin boxes,
 * formats the labels beside the boxes and the list's columns, and reads the detail group back into
 * a record. The helpers share the stored encodings: a maximum below the minimum means no upper
 * bound and is stored as -1, and each per-gender limit is stored as the largest allowed count plus
 * one, 0 meaning unlimited. read validates and builds the record; differs compares it with the
 * stored one under the same normalisation.
 */
#include "client/disciplines/AgeClassRules.h"

#include "client/shell/Language.h"

#include <algorithm>

#include <cmath>

namespace plj::client::AgeClassRules {

namespace {

const QString kUnbounded = QStringLiteral("unbegrenzt");

}  // namespace

ws::AgeClassInfoType emptyRecord() {
    ws::AgeClassInfoType a;
    // -1 is the stored form of "no upper bound".
    a.MaxTeamMembers = -1;
    return a;
}

AgeClassSpins spinsOf(const ws::AgeClassInfoType& stored) {
    AgeClassSpins s;
    s.minimum = std::clamp(stored.MinTeamMembers, 0, kSpinMaximum);
    // Example: stored minimum 3 with maximum -1 gives boxes 3 and 2, which maximumLabel shows as
    // "unbegrenzt". A bounded maximum is clamped to -1..99.
    s.maximum = stored.MaxTeamMembers < stored.MinTeamMembers
                    ? s.minimum - 1
                    : std::clamp(stored.MaxTeamMembers, -1, kSpinMaximum);
    s.genderMinimum = std::clamp(stored.MinMembersPerGender, 0, kSpinMaximum);
    s.maleLessThan = std::clamp(stored.MaleMembersLessThan, 0, kSpinMaximum);
    s.femaleLessThan = std::clamp(stored.FemaleMembersLessThan, 0, kSpinMaximum);
    return s;
}

int storedMaximum(int minimum, int maximum) {
    // Example: minimum 2, maximum 1 stores -1; minimum 2, maximum 2 stores 2.
    return maximum < minimum ? -1 : maximum;
}

int maximumAfterMinimumChange(int previousMinimum, int minimum, int maximum) {
    // Example: previous minimum 3, maximum 2 (unbounded), new minimum 5 gives 4, still unbounded;
    // previous 3, maximum 4, new minimum 6 gives 6.
    if (maximum < previousMinimum)
        return minimum - 1;  // it was unbounded and stays so
    return std::max(maximum, minimum);
}

QString minimumLabel(int minimum) {
    return minimum == 0 ? kUnbounded : QString::number(minimum);
}

QString maximumLabel(int minimum, int maximum) {
    return maximum < minimum ? kUnbounded : QString::number(maximum);
}

QString genderMixLabel(int genderMinimum) {
    return genderMinimum == 0
               ? QStringLiteral("nicht prüfen")
               : QStringLiteral("Mindestens %1 TN pro Geschlecht").arg(genderMinimum);
}

QString perGenderLabel(int lessThan) {
    // Example: stored 4 shows "3"; stored 1 shows "0"; stored 0 shows "unbegrenzt".
    return lessThan == 0 ? kUnbounded : QString::number(lessThan - 1);
}

QString feeText(double fee) {
    // Two decimals with a euro sign; a fee of zero or below shows "-".
    return fee > 0 ? QStringLiteral("%1 €").arg(fee, 0, 'f', 2) : QStringLiteral("-");
}

QString minimumText(const ws::AgeClassInfoType& a) {
    return a.MinTeamMembers > 0 ? QString::number(a.MinTeamMembers) : QStringLiteral("unbegr.");
}

QString maximumText(const ws::AgeClassInfoType& a) {
    QString text = a.MaxTeamMembers < a.MinTeamMembers ? QStringLiteral("unbegr.")
                                                       : QString::number(a.MaxTeamMembers);
    // The per-gender suffixes appear only for stored values above 1; e.g. MaleMembersLessThan 4
    // appends ", 3 m".
    if (a.MaleMembersLessThan - 1 > 0)
        text += QStringLiteral(", %1 m").arg(a.MaleMembersLessThan - 1);
    if (a.FemaleMembersLessThan - 1 > 0)
        text += QStringLiteral(", %1 w").arg(a.FemaleMembersLessThan - 1);
    return text;
}

QString genderText(const ws::AgeClassInfoType& a) {
    return a.MinMembersPerGender > 0 ? QStringLiteral("min. %1").arg(a.MinMembersPerGender)
                                     : QStringLiteral("unbeschr.");
}

ReadResult read(const QString& name, const QString& feeText, const AgeClassSpins& spins) {
    ReadResult out;
    ws::AgeClassInfoType info;
    info.Name = name.trimmed();
    // A blank name returns only the error; info stays empty.
    if (info.Name.isEmpty()) {
        out.error = QStringLiteral("Leere Bezeichnung für ") + getLanguageString(lcAgeClass) +
                    QStringLiteral(".");
        return out;
    }
    const QString fee = feeText.trimmed();
    // An empty fee leaves the record's default price.
    if (!fee.isEmpty()) {
        // Either decimal mark; the field shows the fee with a point.
        bool ok = false;
        // Example: "3,456" becomes 3.456 and is rounded to the cent, 3.46. Text that does not
        // parse, or parses to a non-finite value, is rejected.
        const double value = QString(fee).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || !std::isfinite(value)) {
            out.error = QStringLiteral("Ungültiger Wert für Startgeld.");
            return out;
        }
        info.BillingPricePerTeam = std::round(value * 100.0) / 100.0;
    }
    info.MinTeamMembers = spins.minimum;
    // The maximum box is converted to the stored form, -1 when it is below the minimum.
    info.MaxTeamMembers = storedMaximum(spins.minimum, spins.maximum);
    info.MinMembersPerGender = spins.genderMinimum;
    info.MaleMembersLessThan = spins.maleLessThan;
    info.FemaleMembersLessThan = spins.femaleLessThan;
    out.info = info;
    return out;
}

bool differs(const ws::AgeClassInfoType& stored, const ReadResult& read) {
    // A failed read has no record and counts as a change.
    if (!read.info)
        return true;
    const ws::AgeClassInfoType& r = *read.info;
    // The stored maximum is normalised the same way, so a stored maximum 1 with minimum 2 equals a
    // read -1.
    const int storedMax = storedMaximum(stored.MinTeamMembers, stored.MaxTeamMembers);
    // Fees are compared in whole cents, so values differing only by floating-point noise count as
    // equal.
    return r.Name != stored.Name ||
           std::round(r.BillingPricePerTeam * 100) !=
               std::round(stored.BillingPricePerTeam * 100) ||
           r.MinTeamMembers != stored.MinTeamMembers || r.MaxTeamMembers != storedMax ||
           r.MinMembersPerGender != stored.MinMembersPerGender ||
           r.MaleMembersLessThan != stored.MaleMembersLessThan ||
           r.FemaleMembersLessThan != stored.FemaleMembersLessThan;
}

}  // namespace plj::client::AgeClassRules
