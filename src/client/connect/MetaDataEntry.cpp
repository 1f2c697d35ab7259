/*
 * Converts an event's descriptive fields between their stored key and value strings and an entry
 * holding id, label, required and read-only flags, and kind. kPrefixes is the one table that links
 * each kind to its value prefix. It is used both to read kinds and text from stored values and to
 * write them back. fromUiInfo parses the layout that key() writes, and dates are stored as day
 * numbers counted from kDayZero.
 */
#include "client/connect/MetaDataEntry.h"

#include "core/UserLocale.h"

#include <cmath>

namespace plj::client {

namespace {

const QDate kDayZero(1899, 12, 30);

struct Prefix {
    MetaDataEntry::Kind kind;
    const char* text;
};

// No prefix here starts another, so a stored value matches at most one row and the loops that stop
// at the first match are not affected by order.
constexpr Prefix kPrefixes[] = {
    {MetaDataEntry::Kind::Date, "DATE_"},         {MetaDataEntry::Kind::Text, "STRING_"},
    {MetaDataEntry::Kind::WholeNumber, "NNINT_"}, {MetaDataEntry::Kind::Decimal, "FLOAT_"},
    {MetaDataEntry::Kind::YesNo, "BOOL_"},
};

QString prefixOf(MetaDataEntry::Kind kind) {
    for (const Prefix& prefix : kPrefixes) {
        if (prefix.kind == kind) {
            return QString::fromLatin1(prefix.text);
        }
    }
    return QStringLiteral("STRING_");
}

bool isFlag(QChar c) {
    return c == QLatin1Char('*') || c == QLatin1Char(' ');
}

}  // namespace

const QString MetaDataEntry::kKeyPrefix = QStringLiteral("MetaData_");

QString MetaDataEntry::key() const {
    // Example: id "Ort", required, read-only, label "Ort am Tag" gives "MetaData_Ort*!_Ort am
    // Tag*:". The mark repeats after the label, and fromUiInfo strips it again.
    const QString mark = required ? QStringLiteral("*") : QStringLiteral(" ");
    return kKeyPrefix + id + mark + (readOnly ? QStringLiteral("!") : QString()) +
           QLatin1Char('_') + label + mark + QLatin1Char(':');
}

std::optional<MetaDataEntry> MetaDataEntry::fromUiInfo(const QString& key, const QString& value) {
    if (!key.startsWith(kKeyPrefix)) {
        return std::nullopt;
    }
    const QString rest = key.mid(kKeyPrefix.size());
    MetaDataEntry entry;
    entry.kind = kindOfValue(value);
    // The id ends at the first flag that is followed by "_" or "!_".
    qsizetype flag = -1;
    // The first space or "*" followed by "_" or "!_" ends the id. For "Ort*!_Ort am Tag*:", flag
    // is 3. An id that contains such a sequence is cut at it.
    for (qsizetype i = 0; i + 1 < rest.size(); ++i) {
        if (!isFlag(rest[i])) {
            continue;
        }
        if (rest[i + 1] == QLatin1Char('_') ||
            (rest[i + 1] == QLatin1Char('!') && i + 2 < rest.size() &&
             rest[i + 2] == QLatin1Char('_'))) {
            flag = i;
            break;
        }
    }
    // When there is no flag, the flag is at position 0 (empty id), or there is no closing ":", the
    // whole rest serves as both id and label, with required and readOnly left false.
    if (flag <= 0 || !rest.endsWith(QLatin1Char(':'))) {
        entry.id = rest;
        entry.label = rest;
        return entry;
    }
    entry.id = rest.left(flag);
    entry.required = rest[flag] == QLatin1Char('*');
    entry.readOnly = rest[flag + 1] == QLatin1Char('!');
    const qsizetype labelStart = flag + (entry.readOnly ? 3 : 2);
    // The label ends before the closing flag and ":".
    qsizetype labelEnd = rest.size() - 1;
    // A flag just before ":" is dropped only when it lies inside the label part. A label made of
    // only that flag becomes empty.
    if (labelEnd > labelStart && isFlag(rest[labelEnd - 1])) {
        --labelEnd;
    }
    entry.label = rest.mid(labelStart, labelEnd - labelStart);
    return entry;
}

MetaDataEntry::Kind MetaDataEntry::kindOfValue(const QString& stored) {
    for (const Prefix& prefix : kPrefixes) {
        if (stored.startsWith(QLatin1String(prefix.text))) {
            return prefix.kind;
        }
    }
    return Kind::Text;
}

QString MetaDataEntry::textOfValue(const QString& stored) {
    for (const Prefix& prefix : kPrefixes) {
        const QLatin1String text(prefix.text);
        if (!stored.startsWith(text)) {
            continue;
        }
        const QString rest = stored.mid(text.size());
        if (prefix.kind == Kind::Date) {
            bool ok = false;
            // A fractional day number is floored by dateOfDayNumber. A number that doesn't parse,
            // including an empty one, gives an empty text.
            const double day = rest.trimmed().toDouble(&ok);
            return ok ? dateOfDayNumber(day).toString(Qt::ISODate) : QString();
        }
        if (prefix.kind == Kind::YesNo) {
            // "true" in any case reads as true; anything else, including an empty rest, reads as
            // false.
            return rest.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                       ? QStringLiteral("true")
                       : QStringLiteral("false");
        }
        return rest;
    }
    return stored;
}

QString MetaDataEntry::storedValue(const QString& text) const {
    switch (kind) {
        case Kind::Date: {
            const QDate date = QDate::fromString(text.trimmed(), Qt::ISODate);
            // An invalid or empty date is stored as the bare prefix. textOfValue turns that back
            // into an empty text, because an empty rest does not parse as a number.
            return date.isValid() ? prefixOf(kind) + QString::number(dayNumberOfDate(date))
                                  : prefixOf(kind);
        }
        case Kind::YesNo:
            return text == QLatin1String("true") ? QStringLiteral("BOOL_true")
                                                 : QStringLiteral("BOOL_false");
        case Kind::WholeNumber:
        case Kind::Decimal:
            return prefixOf(kind) + text.trimmed();
        case Kind::Text:
            break;
    }
    return prefixOf(kind) + text;
}

bool MetaDataEntry::isValid(const QString& text) const {
    const QString value = text.trimmed();
    if (value.isEmpty()) {
        // An empty value passes unless the field is required. A required yes/no field still
        // passes, because storedValue writes "BOOL_false" for it.
        return !required || kind == Kind::YesNo;
    }
    switch (kind) {
        case Kind::WholeNumber: {
            bool ok = false;
            const qlonglong number = value.toLongLong(&ok);
            return ok && number >= 0;
        }
        case Kind::Decimal:
            return plj::UserLocale::parseNumber(value).has_value();
        case Kind::Date:
            return QDate::fromString(value, Qt::ISODate).isValid();
        case Kind::YesNo:
        case Kind::Text:
            break;
    }
    return true;
}

QDate MetaDataEntry::dateOfDayNumber(double dayNumber) {
    return kDayZero.addDays(qint64(std::floor(dayNumber)));
}

qint64 MetaDataEntry::dayNumberOfDate(const QDate& date) {
    return kDayZero.daysTo(date);
}

}  // namespace plj::client
