#pragma once

#include "client/participants/AthleteRequestData.h"
#include "protocol/types/ParticipantTypes.h"

#include <QString>

#include <optional>
#include <vector>

namespace plj::client {

// The inputs of the athlete window's detail group as the user sees them.
struct AthleteDetail {
    QString givenName;
    QString surName;
    QString barcode;  // blank barcode text "B…", empty for none
    QString bibs;     // "12,13" or "12;13"
    QString year;
    int genderIndex = 0;  // 0 "Keine Angabe", 1 "Männlich", 2 "Weiblich"
    int teamId = 0;
    int clubId = 0;

    bool operator==(const AthleteDetail&) const = default;
};

// An input error: the message and its caption, with placeholders.
struct AthleteDetailError {
    QString message;
    QString caption;
    bool operator==(const AthleteDetailError&) const = default;
};

// The detail group read into request inputs (force flags 0); with validation the first
// invalid input gives an error and no inputs.
struct AthleteDetailRead {
    AthleteRequestData data;
    std::optional<AthleteDetailError> error;
};

class AthleteDetailRules {
public:
    static constexpr int kYearMaxLength = 4;

    // Year of birth: empty 0, a whole number 0 to 9999 itself, anything else -1.
    static int parseYear(const QString& text);
    // Blank barcode id: empty 0, "B" + a number other than 0 that number, else -1.
    static int parseBlankBarcode(const QString& text);
    // Bibs split at ";" and ","; every piece a whole number from 1; none for the empty text.
    // std::nullopt when a piece is invalid (an empty piece too).
    static std::optional<std::vector<int>> parseBibs(const QString& text);

    static plj::ws::GenderType genderOfIndex(int index);
    static int indexOfGender(plj::ws::GenderType gender);

    // validate: report the first invalid input (year, barcode, bibs, names in this order).
    static AthleteDetailRead read(const AthleteDetail& detail, bool validate);

    // The detail group for an athlete: a stored one, or the empty record of the new entry
    // (team and club and bibs are then left to the caller).
    static AthleteDetail ofAthlete(const plj::ws::AthleteType& athlete);

    // Whether the inputs differ from the record. For the new entry (stored false) bibs, team
    // and club never count.
    static bool changed(const AthleteDetail& detail, const plj::ws::AthleteType& record,
                        bool stored);

    // The bib field of the next new entry after a successful create with these bibs: one bib
    // above 0 gives the following number, anything else an empty field.
    static QString nextBibText(const std::vector<int>& createdBibs);

    // Bibs as the list and the field show them: joined by "," without blanks.
    static QString bibsText(const std::vector<int>& bibs);
};

}  // namespace plj::client
