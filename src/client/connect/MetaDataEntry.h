#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace plj::client {

// A descriptive field of an event ("metadata"), as the setup wizard defines it and the
// event's user-interface information stores it:
//   key   "MetaData_" + id + ("*" required, else " ") + ("!" read-only) + "_" + label +
//         ("*" or " " as before) + ":"
//   value "DATE_" + days since 30 December 1899, "STRING_" + text, "NNINT_" + whole number,
//         "FLOAT_" + number (as typed), "BOOL_true" / "BOOL_false".
struct MetaDataEntry {
    enum class Kind { Date, Text, YesNo, WholeNumber, Decimal };

    static const QString kKeyPrefix;  // "MetaData_"

    QString id;
    QString label;
    bool required = false;
    bool readOnly = false;
    Kind kind = Kind::Text;

    QString key() const;

    // The entry a stored key and value describe; none when the key is not a metadata key.
    // A key without the flags (such as "MetaData_CompetitionLocation") is an optional field
    // labelled with its id.
    static std::optional<MetaDataEntry> fromUiInfo(const QString& key, const QString& value);

    // The kind a stored value names (a value without a known prefix is text).
    static Kind kindOfValue(const QString& stored);
    // The value as the field shows it: the text after the prefix; a date as yyyy-MM-dd; a
    // yes/no value as "true" or "false".
    static QString textOfValue(const QString& stored);
    // The stored form of a field's text (see textOfValue). An empty text of kind Text is
    // stored as "STRING_" so that its kind survives.
    QString storedValue(const QString& text) const;
    // Whether text is acceptable: a whole number of at least 0 (WholeNumber) or a number in
    // the user's format (Decimal) when filled in or required; a date as yyyy-MM-dd; a
    // required field (but a yes/no one) must not be empty.
    bool isValid(const QString& text) const;

    // Day numbers as stored (days since 30 December 1899).
    static QDate dateOfDayNumber(double dayNumber);
    static qint64 dayNumberOfDate(const QDate& date);
};

}  // namespace plj::client
