/*
 * Describes one metadata field taken from an element's attributes. The constructor maps "dataType"
 * onto the enum and throws for any other text. isValidValue then checks typed input for that type,
 * uiInfoKey builds the key the field is stored under, and uiInfoValue turns a typed value into the
 * tagged text stored for the event. The required and read-only flags feed both the key and the
 * validity check.
 */
#include "client/templates/model/CTT_MetaDataItem.h"

#include <QDate>

#include "client/templates/expressions/TPropertyTable.h"
#include "client/templates/expressions/TemplateErrors.h"
#include "client/templates/expressions/UserNumber.h"

namespace plj::client::templates {

CTT_MetaDataItem::CTT_MetaDataItem(const IXMLNodePtr& element) {
    id_ = element->attribute(QStringLiteral("id"));
    displayName_ = element->attribute(QStringLiteral("displayName"));
    const QString type = element->attribute(QStringLiteral("dataType"));
    // Only these exact strings are accepted, including the "xsd:" prefix; a missing attribute
    // matches none and throws below.
    static const std::pair<const char*, DataType> types[] = {
        {"xsd:string", DataType::String},
        {"xsd:nonNegativeInteger", DataType::NonNegativeInteger},
        {"xsd:float", DataType::Float},
        {"xsd:boolean", DataType::Boolean},
        {"xsd:date", DataType::Date}};
    bool known = false;
    for (const auto& [name, t] : types) {
        if (type == QLatin1String(name)) {
            dataType_ = t;
            known = true;
        }
    }
    if (!known)
        throw ETemplateError(QStringLiteral("Nicht unterstützter Datentyp: ") + type);
    // Only the exact text "true" sets the flag; "True" or "1" leave it false. The same holds for
    // "readonly" below.
    required_ = element->attribute(QStringLiteral("required")) == QLatin1String("true");
    defaultValue_ = element->attribute(QStringLiteral("defaultValue"));
    // A missing attribute becomes an empty, non-null string, so callers never see a null default.
    if (defaultValue_.isNull())
        defaultValue_ = QString(QLatin1String(""));
    readOnly_ = element->attribute(QStringLiteral("readonly")) == QLatin1String("true");
}

bool CTT_MetaDataItem::isValidValue(const QString& value) const {
    const QString v = value.trimmed();
    // Blank input is acceptable when the field is optional. A Boolean field accepts it even when
    // required, because uiInfoValue stores blank as BOOL_false.
    if (v.isEmpty())
        return !required_ || dataType_ == DataType::Boolean;
    switch (dataType_) {
        case DataType::NonNegativeInteger: {
            bool ok = false;
            // "12" passes; "-3" parses but fails the sign test; "1.5" does not parse as a whole
            // number.
            const qlonglong n = v.toLongLong(&ok);
            return ok && n >= 0;
        }
        case DataType::Float:
            // Accepted whenever readUserNumber yields a value for the trimmed text.
            return readUserNumber(v).has_value();
        case DataType::Date:
            // Only the ISO form yyyy-MM-dd parses.
            return QDate::fromString(v, Qt::ISODate).isValid();
        // String and Boolean fields accept any non-blank text. For Boolean, anything other than
        // true/ja/1 is later stored as BOOL_false.
        default:
            return true;
    }
}

QString CTT_MetaDataItem::uiInfoKey() const {
    // For example, id "7" and display name "Club" give "MetaData_7*_Club*:" when required, and
    // "MetaData_7 !_Club :" when optional and read-only.
    const QString mark = required_ ? QStringLiteral("*") : QStringLiteral(" ");
    return QStringLiteral("MetaData_") + id_ + mark +
           (readOnly_ ? QStringLiteral("!") : QString()) + u'_' + displayName_ + mark + u':';
}

std::optional<QString> CTT_MetaDataItem::uiInfoValue(const QString& value) const {
    const QString v = value.trimmed();
    switch (dataType_) {
        case DataType::Date: {
            const QDate d = QDate::fromString(v, Qt::ISODate);
            if (!d.isValid())
                return std::nullopt;
            // Counts days from the fixed day in the code: that day gives "DATE_0", the next
            // "DATE_1", and earlier days give negative numbers. A date that does not parse gives
            // no value.
            return QStringLiteral("DATE_") + QString::number(QDate(1899, 12, 30).daysTo(d));
        }
        case DataType::Boolean: {
            // "TRUE" and "Ja" also count as yes, because the case is ignored; "1" must match
            // exactly. Any other text, including blank, gives BOOL_false.
            const bool yes = v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                             v.compare(QLatin1String("ja"), Qt::CaseInsensitive) == 0 ||
                             v == QLatin1String("1");
            return yes ? QStringLiteral("BOOL_true") : QStringLiteral("BOOL_false");
        }
        case DataType::NonNegativeInteger:
            // Number types store the trimmed text without checking it here; isValidValue is the
            // check.
            return QStringLiteral("NNINT_") + v;
        case DataType::Float:
            return QStringLiteral("FLOAT_") + v;
        case DataType::String:
            break;
    }
    // Strings use the untrimmed input, so "  " is stored as "STRING_  "; only an exactly empty
    // value gives none.
    if (value.isEmpty())
        return std::nullopt;
    return QStringLiteral("STRING_") + value;
}

std::optional<TPublishedValue> CTT_MetaDataItem::readProperty(const QString& name) const {
    using T = CTT_MetaDataItem;
    static const TPropertyTable<T> table{
        {"Id", [](const T& t) { return TPublishedValue::ofString(t.id_); }},
        {"DisplayName", [](const T& t) { return TPublishedValue::ofString(t.displayName_); }},
        {"DataType", [](const T& t) { return TPublishedValue::ofInteger(int(t.dataType_)); }},
        {"DefaultValue", [](const T& t) { return TPublishedValue::ofString(t.defaultValue_); }},
        {"Required", [](const T&) { return TPublishedValue::unsupported(); }},
        {"ReadOnly", [](const T&) { return TPublishedValue::unsupported(); }},
    };
    return table.read(*this, name);
}

}  // namespace plj::client::templates
