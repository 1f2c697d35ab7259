/*
 * Builds the page that collects the event's name, date and one input field per descriptive item of
 * the chosen competition type, and stores them in the shared wizard settings. onInitPage rebuilds
 * the item fields only when the chosen type differs from the one they were built for, then reloads
 * name and date from the settings. inputErrors checks the name and every field, and
 * NextButtonClick copies name, date and each field's text, keyed by item id, back into the
 * settings. Editing the name or any field calls publish so the wizard can refresh its state.
 */
#include "client/wizard/TCompMetaDataPageInfo.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

#include "client/connect/TMetaDataField.h"
#include "client/shell/TDateEdit.h"
#include "client/templates/model/CTT_MetaDataItem.h"
#include "client/templates/model/TCompetitionType.h"
#include "client/wizard/TCompSetupWizardModel.h"
#include "client/wizard/TWizardContext.h"

namespace plj::client::wizard {

using templates::CTT_MetaDataItem;

namespace {

// Copies id, label and the required and read-only flags from the template item, and picks the
// field's input kind from the item's data type, one kind per data type.
MetaDataEntry entryOf(const CTT_MetaDataItem& item) {
    MetaDataEntry e;
    e.id = item.id();
    e.label = item.displayName();
    e.required = item.required();
    e.readOnly = item.readOnly();
    switch (item.dataType()) {
        case CTT_MetaDataItem::DataType::String:
            e.kind = MetaDataEntry::Kind::Text;
            break;
        case CTT_MetaDataItem::DataType::NonNegativeInteger:
            e.kind = MetaDataEntry::Kind::WholeNumber;
            break;
        case CTT_MetaDataItem::DataType::Float:
            e.kind = MetaDataEntry::Kind::Decimal;
            break;
        case CTT_MetaDataItem::DataType::Boolean:
            e.kind = MetaDataEntry::Kind::YesNo;
            break;
        case CTT_MetaDataItem::DataType::Date:
            e.kind = MetaDataEntry::Kind::Date;
            break;
    }
    return e;
}

}  // namespace

TCompMetaDataPageInfo::TCompMetaDataPageInfo(TWizardContext& context)
    : TWizardPageInfo(context, QStringLiteral("Veranstaltungsdaten")) {
    auto* page = new QWidget;
    setWidget(page);
    CompetitionNameEdit = new QLineEdit(page);
    CompetitionNameEdit->setObjectName(QStringLiteral("CompetitionNameEdit"));
    CompetitionDatePicker = new TDateEdit(page);
    CompetitionDatePicker->setObjectName(QStringLiteral("CompetitionDatePicker"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Veranstaltungsname*:"), CompetitionNameEdit);
    form->addRow(QStringLiteral("Veranstaltungsdatum*:"), CompetitionDatePicker);
    // The item fields live in a scrolling area whose inner layout ends with a stretch;
    // rebuildFields inserts each field before that stretch so the fields stay packed at the top.
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("MetaDataBox"));
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget(scroll);
    fieldsLayout_ = new QVBoxLayout(inner);
    fieldsLayout_->addStretch();
    scroll->setWidget(inner);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(scroll, 1);
    closeQuestion_ = lossQuestion();
    QObject::connect(CompetitionNameEdit, &QLineEdit::textChanged, page, [this] { publish(); });
}

// Each field is taken out of the layout and deleted by the unique_ptr at the end of its loop pass;
// clearing builtFor_ makes the next onInitPage rebuild even for the same type.
void TCompMetaDataPageInfo::reset() {
    for (TMetaDataField* f : fields_) {
        fieldsLayout_->removeWidget(f);
        std::unique_ptr<TMetaDataField> gone(f);
    }
    fields_.clear();
    builtFor_ = nullptr;
}

// Template defaults use "." as the decimal separator, so a Float default is parsed with the C
// locale and reprinted in the user's locale with as many decimals as the file wrote. Example:
// "2.50" parses to 2.5, decimals = 4 - 1 - 1 = 2, and a German locale shows "2,50"; "3" has no
// point and gives "3". Non-Float, blank or unparsable values come back unchanged.
QString TCompMetaDataPageInfo::defaultText(const CTT_MetaDataItem& item) {
    const QString value = item.defaultValue();
    if (item.dataType() != CTT_MetaDataItem::DataType::Float || value.trimmed().isEmpty())
        return value;
    bool ok = false;
    const double number = QLocale::c().toDouble(value.trimmed(), &ok);
    if (!ok)
        return value;
    const qsizetype point = value.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(value.trimmed().size() - point - 1);
    return QLocale().toString(number, 'f', decimals);
}

void TCompMetaDataPageInfo::rebuildFields(templates::TCompetitionType& type) {
    reset();
    // After reset only the stretch is left, so this is its index; inserting at stretch +
    // fields_.size() keeps the template's order, e.g. the third item goes to index 2 and pushes
    // the stretch to 3.
    const int stretch = fieldsLayout_->count() - 1;
    for (const auto& item : type.getMetaData()) {
        auto* field = new TMetaDataField(entryOf(*item), defaultText(*item), nullptr);
        fieldsLayout_->insertWidget(stretch + int(fields_.size()), field);
        // The page widget is the connection's context, so the connection ends when that widget is
        // destroyed.
        QObject::connect(field, &TMetaDataField::changed, widget(), [this] { publish(); });
        fields_.append(field);
    }
    // Remembering the type lets onInitPage skip the rebuild, so entries survive going back and
    // forth with the same type.
    builtFor_ = &type;
}

// With no chosen type the old fields stay. Name and date are reloaded on every forward entry,
// which picks up changes made on the type page or through a rename.
void TCompMetaDataPageInfo::onInitPage() {
    templates::TCompetitionType* type = context_.model.chosenType();
    if (type != nullptr && type != builtFor_)
        rebuildFields(*type);
    CompetitionNameEdit->setText(context_.settings.name);
    CompetitionDatePicker->setDate(context_.settings.date);
}

// Linear search by item id; nullptr when no field has that id.
TMetaDataField* TCompMetaDataPageInfo::field(const QString& id) const {
    for (TMetaDataField* f : fields_) {
        if (f->entry().id == id)
            return f;
    }
    return nullptr;
}

QStringList TCompMetaDataPageInfo::inputErrors() const {
    QStringList errors;
    if (const auto e = TCompSetupWizardModel::checkName(CompetitionNameEdit->text()))
        errors << *e;
    for (const TMetaDataField* f : fields_) {
        if (!f->isValid())
            errors << QStringLiteral("Ungültiger Wert für Zeile: ") + f->entry().label;
    }
    return errors;
}

TWizardPageInfo::TNext TCompMetaDataPageInfo::NextButtonClick() {
    context_.settings.name = CompetitionNameEdit->text().trimmed();
    context_.settings.date = CompetitionDatePicker->date();
    // Cleared first so values of items from a previously chosen type do not linger in the
    // settings.
    context_.settings.metaData.clear();
    for (const TMetaDataField* f : fields_)
        context_.settings.metaData.insert(f->entry().id, f->valueText());
    return TNext::Advance;
}

}  // namespace plj::client::wizard
