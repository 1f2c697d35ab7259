/*
 * Converts between the athlete window's text inputs and the request data and athlete records. The
 * parse helpers never throw and report by value: 0 for an empty input, -1 or std::nullopt for an
 * invalid one. `read` runs every parser in a fixed order and, when validating, stops at the first
 * error; `ofAthlete` goes the other way, and `changed` compares the inputs with a record through
 * the same parsers, so a field shown by `ofAthlete` reads back as equal.
 */
#include "client/participants/AthleteDetail.h"

#include "client/results/BarcodeTexts.h"

#include <QRegularExpression>
#include <QStringList>

#include <limits>

namespace plj::client {

using plj::ws::GenderType;

namespace {

// The %lcAth% placeholder is left for the caller to replace.
const QString kCreateCaption = QStringLiteral("%lcAth% anlegen");
const QString kEditCaption = QStringLiteral("%lcAth% bearbeiten");

// A whole number written with digits only (an optional sign is not part of any valid input).
std::optional<int> digitsOnly(const QString& text) {
    // At most nine digits keep toInt within int range: 999999999 is below 2147483647, so the parse
    // cannot overflow.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

}  // namespace

int AthleteDetailRules::parseYear(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    const std::optional<int> year = digitsOnly(trimmed);
    // "2024" gives 2024, while "12345" (too large) and "-5" (sign rejected) both give -1.
    if (!year || *year > 9999)
        return -1;
    return *year;
}

int AthleteDetailRules::parseBlankBarcode(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    const ScannedBarcode<int> scanned = readBlankBarcodeForAssignment(trimmed);
    // A scanned value of 0 is rejected too, so 0 always means "no barcode".
    if (!scanned || *scanned.value == 0)
        return -1;
    return *scanned.value;
}

std::optional<std::vector<int>> AthleteDetailRules::parseBibs(const QString& text) {
    std::vector<int> bibs;
    // Blank or whitespace-only text gives an empty list, not std::nullopt.
    if (text.trimmed().isEmpty())
        return bibs;
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    // Empty pieces fail: "12,,13" and "12;" give std::nullopt, because digitsOnly rejects the
    // empty string; "0" fails the check below.
    for (const QString& piece : text.split(separators)) {
        const std::optional<int> bib = digitsOnly(piece.trimmed());
        if (!bib || *bib < 1)
            return std::nullopt;
        bibs.push_back(*bib);
    }
    return bibs;
}

GenderType AthleteDetailRules::genderOfIndex(int index) {
    switch (index) {
        case 1:
            return GenderType::MALE;
        case 2:
            return GenderType::FEMALE;
        default:
            return GenderType::NotSpecified;
    }
}

int AthleteDetailRules::indexOfGender(GenderType gender) {
    switch (gender) {
        case GenderType::MALE:
            return 1;
        case GenderType::FEMALE:
            return 2;
        default:
            return 0;
    }
}

AthleteDetailRead AthleteDetailRules::read(const AthleteDetail& detail, bool validate) {
    AthleteDetailRead result;
    AthleteRequestData& data = result.data;
    auto fail = [&](const QString& message, const QString& caption) {
        result.error = AthleteDetailError{message, caption};
        return result;
    };

    // Without validation every field is still parsed and the sentinels stay in the data: an
    // invalid year or barcode is kept as -1.
    data.yearOfBirth = parseYear(detail.year);
    if (validate && data.yearOfBirth < 0) {
        // The create caption for saving too, as the users know it.
        return fail(QStringLiteral("Ungültiges Geburtsjahr. Entweder gültige Jahreszahl oder "
                                   "leer lassen."),
                    kCreateCaption);
    }
    data.customBarcode = parseBlankBarcode(detail.barcode);
    if (validate && data.customBarcode < 0)
        return fail(QStringLiteral("Ungültiges Barcodeformat"), QStringLiteral("Barcode zuordnen"));
    const std::optional<std::vector<int>> bibs = parseBibs(detail.bibs);
    if (validate && !bibs) {
        return fail(QStringLiteral("Startnummernformat ungültig. Muss eine positive Zahl oder "
                                   ";-separierte Liste von positiven Zahlen sein."),
                    kEditCaption);
    }
    // Without validation, invalid bibs become an empty list.
    data.bibs = bibs.value_or(std::vector<int>{});
    data.givenName = detail.givenName.trimmed();
    data.surName = detail.surName.trimmed();
    if (validate && data.givenName.isEmpty() && data.surName.isEmpty())
        return fail(QStringLiteral("Vor - und Nachname dürfen nicht leer sein"), kEditCaption);
    data.teamId = detail.teamId;
    data.gender = genderOfIndex(detail.genderIndex);
    data.clubId = detail.clubId;
    // Force flags are always cleared here; the caller adds them for the request it sends.
    data.forceFlags = 0;
    return result;
}

AthleteDetail AthleteDetailRules::ofAthlete(const plj::ws::AthleteType& athlete) {
    AthleteDetail detail;
    if (athlete.Name) {
        detail.givenName = athlete.Name->givenName;
        detail.surName = athlete.Name->surName;
    }
    // A barcode of 0 shows an empty field, which parseBlankBarcode reads back as 0.
    detail.barcode =
        athlete.CustomBarcode == 0 ? QString() : encodeBlankBarcode(athlete.CustomBarcode);
    // A year of 0 or below shows an empty field, which reads back as 0, so a stored negative year
    // would always count as changed.
    detail.year = athlete.YearOfBirth <= 0 ? QString() : QString::number(athlete.YearOfBirth);
    detail.genderIndex = indexOfGender(athlete.Gender);
    detail.bibs = bibsText(athlete.Bib);
    detail.teamId = athlete.Team ? athlete.Team->TeamID : 0;
    detail.clubId = athlete.Club ? athlete.Club->ClubId : 0;
    return detail;
}

bool AthleteDetailRules::changed(const AthleteDetail& detail, const plj::ws::AthleteType& record,
                                 bool stored) {
    const QString given = record.Name ? record.Name->givenName : QString();
    const QString sur = record.Name ? record.Name->surName : QString();
    // Only trimmed names are compared, so leading or trailing blanks never count as a change.
    if (detail.givenName.trimmed() != given.trimmed() || detail.surName.trimmed() != sur.trimmed())
        return true;
    // An unparseable year gives -1, which differs from any stored year of 0 or above.
    if (parseYear(detail.year) != record.YearOfBirth)
        return true;
    if (genderOfIndex(detail.genderIndex) != record.Gender)
        return true;
    if (parseBlankBarcode(detail.barcode) != record.CustomBarcode)
        return true;
    if (!stored)
        return false;
    const std::optional<std::vector<int>> bibs = parseBibs(detail.bibs);
    // Invalid bib text always counts as changed, and order matters: "13,12" differs from a record
    // with bibs {12, 13}.
    if (!bibs || *bibs != record.Bib)
        return true;
    const int team = record.Team ? record.Team->TeamID : 0;
    const int club = record.Club ? record.Club->ClubId : 0;
    return detail.teamId != team || detail.clubId != club;
}

QString AthleteDetailRules::nextBibText(const std::vector<int>& createdBibs) {
    // {12} gives "13"; {12, 13}, {0} and an empty list give an empty field, and INT_MAX is
    // excluded so the +1 cannot overflow.
    if (createdBibs.size() == 1 && createdBibs.front() > 0 &&
        createdBibs.front() < std::numeric_limits<int>::max())
        return QString::number(createdBibs.front() + 1);
    return QString();
}

QString AthleteDetailRules::bibsText(const std::vector<int>& bibs) {
    QStringList texts;
    for (int bib : bibs)
        texts.append(QString::number(bib));
    // {12, 13} gives "12,13" with no blanks, a form parseBibs accepts again.
    return texts.join(QLatin1Char(','));
}

}  // namespace plj::client
