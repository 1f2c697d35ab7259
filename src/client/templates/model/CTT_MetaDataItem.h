#pragma once

#include <QString>
#include <optional>

#include "client/templates/expressions/IXMLNode.h"
#include "client/templates/expressions/TPublishedObject.h"

namespace plj::client::templates {

// A descriptive field of events of a competition type ("metainfo": "id", "displayName",
// "dataType", "required", "defaultValue", "readonly"), stored for the event as
// user-interface information.
//
// Readable by template paths: Id, DisplayName, DataType (0 text, 1 non-negative whole
// number, 2 decimal number, 3 yes/no, 4 date), DefaultValue; Required and ReadOnly are truth
// values, not usable in paths.
class CTT_MetaDataItem final : public TPublishedObject {
public:
    enum class DataType { String = 0, NonNegativeInteger = 1, Float = 2, Boolean = 3, Date = 4 };

    // Throws ETemplateError "Nicht unterstützter Datentyp: ..." for an unknown "dataType".
    explicit CTT_MetaDataItem(const IXMLNodePtr& element);

    const QString& id() const { return id_; }
    const QString& displayName() const { return displayName_; }
    DataType dataType() const { return dataType_; }
    bool required() const { return required_; }
    const QString& defaultValue() const { return defaultValue_; }
    bool readOnly() const { return readOnly_; }

    // Whether a value typed into the field is acceptable: a whole number of at least 0 or a
    // number (user format) when the field is filled in or required; a date as yyyy-MM-dd.
    bool isValidValue(const QString& value) const;
    // The user-interface key the field is stored under for the event:
    // "MetaData_" + id + ("*" or " ") + ("!" when read-only) + "_" + display name + ("*" or " ") +
    // ":".
    QString uiInfoKey() const;
    // The stored value for a typed value: "DATE_" + days since 30 December 1899 (value as
    // yyyy-MM-dd), "STRING_" + text, "NNINT_" + text, "FLOAT_" + text, "BOOL_true"/"BOOL_false"
    // (value "true", "ja" or "1" counts as yes). None when an empty text is to be stored.
    std::optional<QString> uiInfoValue(const QString& value) const;

    std::optional<TPublishedValue> readProperty(const QString& name) const override;

private:
    QString id_;
    QString displayName_;
    DataType dataType_ = DataType::String;
    bool required_ = false;
    QString defaultValue_;
    bool readOnly_ = false;
};

}  // namespace plj::client::templates
