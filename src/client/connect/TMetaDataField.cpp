/*
 * Wraps one metadata entry as a label plus a single editor chosen by the entry's kind, and
 * converts between that editor and the entry's text form. The constructor creates exactly one of
 * the date, check box or line editors and leaves the other two null. valueText and setValueText
 * test these pointers to know which editor is in use. After the initial value is set, its
 * normalised text is kept in loaded_, and isChanged compares against it.
 */
#include "client/connect/TMetaDataField.h"

#include "client/shell/TDateEdit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace plj::client {

namespace {

// The date that TDateEdit uses for no date. valueText maps it to an empty string, and setValueText
// maps any unparsable text to it.
const QDate kNoDate = TDateEdit::emptyDate();

}  // namespace

TMetaDataField::TMetaDataField(MetaDataEntry entry, const QString& text, QWidget* parent)
    : QWidget(parent), entry_(std::move(entry)), label_(new QLabel(this)) {
    setObjectName(QStringLiteral("MetaData_") + entry_.id);
    label_->setText(labelText());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_, 2);
    // Each case sets editor_. The connections are made before setValueText, so later edits emit
    // changed; during construction no outside receiver can be connected yet.
    switch (entry_.kind) {
        case MetaDataEntry::Kind::Date:
            date_ = new TDateEdit(this);
            date_->setAllowsEmpty(true);
            date_->setReadOnly(entry_.readOnly);
            connect(date_, &QDateEdit::dateChanged, this, &TMetaDataField::changed);
            editor_ = date_;
            break;
        case MetaDataEntry::Kind::YesNo:
            check_ = new QCheckBox(QStringLiteral("nein"), this);
            check_->setEnabled(!entry_.readOnly);
            connect(check_, &QCheckBox::toggled, this, [this](bool on) {
                check_->setText(on ? QStringLiteral("ja") : QStringLiteral("nein"));
                emit changed();
            });
            editor_ = check_;
            break;
        case MetaDataEntry::Kind::Text:
        case MetaDataEntry::Kind::WholeNumber:
        case MetaDataEntry::Kind::Decimal:
            line_ = new QLineEdit(this);
            line_->setReadOnly(entry_.readOnly);
            connect(line_, &QLineEdit::textChanged, this, &TMetaDataField::changed);
            editor_ = line_;
            break;
    }
    editor_->setObjectName(QStringLiteral("Editor"));
    layout->addWidget(editor_, 3);
    label_->setBuddy(editor_);
    setValueText(text);
    // Read back after setting, so loaded_ holds the normalised form. For example, a check box
    // given "yes" loads as "false", and isChanged stays false.
    loaded_ = valueText();
}

QString TMetaDataField::labelText() const {
    return entry_.label + (entry_.required ? QStringLiteral("*") : QString()) + QLatin1Char(':');
}

QString TMetaDataField::valueText() const {
    if (date_ != nullptr) {
        return date_->date() == kNoDate ? QString() : date_->date().toString(Qt::ISODate);
    }
    if (check_ != nullptr) {
        return check_->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return line_->text();
}

void TMetaDataField::setValueText(const QString& text) {
    if (date_ != nullptr) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        date_->setDate(date.isValid() ? date : kNoDate);
    } else if (check_ != nullptr) {
        check_->setChecked(text == QLatin1String("true"));
        // The caption is set directly because setChecked emits toggled only when the state
        // actually changes.
        check_->setText(check_->isChecked() ? QStringLiteral("ja") : QStringLiteral("nein"));
    } else {
        line_->setText(text);
    }
}

TMetaDataField* createMetaDataFromUiInfo(const QString& key, const QString& value,
                                         QWidget* parent) {
    const std::optional<MetaDataEntry> entry = MetaDataEntry::fromUiInfo(key, value);
    if (!entry) {
        return nullptr;
    }
    // textOfValue turns the stored value into the editor's text form. When fromUiInfo rejects the
    // pair, no widget is made.
    return new TMetaDataField(*entry, MetaDataEntry::textOfValue(value), parent);
}

}  // namespace plj::client
