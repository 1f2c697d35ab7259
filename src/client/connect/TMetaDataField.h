#pragma once

#include "client/connect/MetaDataEntry.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace plj::client {
class TDateEdit;
}

namespace plj::client {

// One input for a descriptive field of an event: a label ("Ort*:" for a required field) and,
// by kind, a date field (shown dd.mm.yyyy), a text field, a check box ("ja"/"nein") or a
// number field. It reports its key, its value, whether the value is valid and whether it
// differs from the value it was made with.
class TMetaDataField : public QWidget {
    Q_OBJECT
public:
    TMetaDataField(MetaDataEntry entry, const QString& text, QWidget* parent = nullptr);

    const MetaDataEntry& entry() const { return entry_; }
    QString key() const { return entry_.key(); }
    // The label as shown: the field's label, "*" when required, and ":".
    QString labelText() const;
    // The value as text: yyyy-MM-dd for a date (empty when none), "true"/"false" for yes/no.
    QString valueText() const;
    void setValueText(const QString& text);
    // The value in its stored form ("STRING_...", "DATE_...", ...).
    QString storedValue() const { return entry_.storedValue(valueText()); }
    bool isValid() const { return entry_.isValid(valueText()); }
    bool isChanged() const { return valueText() != loaded_; }

    QLabel* label() const { return label_; }
    QWidget* editor() const { return editor_; }

signals:
    void changed();

private:
    MetaDataEntry entry_;
    QString loaded_;
    QLabel* label_;
    QWidget* editor_;
    TDateEdit* date_ = nullptr;
    QLineEdit* line_ = nullptr;
    QCheckBox* check_ = nullptr;
};

// The metadata field factory: the field that a stored user-interface entry (key and value)
// describes, made as a child of parent; nullptr when the key is not a "MetaData_" key.
TMetaDataField* createMetaDataFromUiInfo(const QString& key, const QString& value, QWidget* parent);

}  // namespace plj::client
