#pragma once

#include <QList>

#include "client/wizard/TWizardPageInfo.h"

class QDateEdit;
class QLineEdit;
class QVBoxLayout;

namespace plj::client {
class TMetaDataField;
}
namespace plj::client::templates {
class CTT_MetaDataItem;
class TCompetitionType;
}  // namespace plj::client::templates

namespace plj::client::wizard {

// "Veranstaltungsdaten": name and date again, and one field per descriptive item
// ("metainfo") of the chosen competition type, required ones marked "*".
class TCompMetaDataPageInfo final : public TWizardPageInfo {
public:
    explicit TCompMetaDataPageInfo(TWizardContext& context);

    void onInitPage() override;
    TNext NextButtonClick() override;

    void reset();

    // The field's text for a default value of a file ("." as decimal separator).
    static QString defaultText(const templates::CTT_MetaDataItem& item);

    QLineEdit* CompetitionNameEdit;
    QDateEdit* CompetitionDatePicker;
    const QList<TMetaDataField*>& fields() const { return fields_; }
    TMetaDataField* field(const QString& id) const;

protected:
    QStringList inputErrors() const override;

private:
    void rebuildFields(templates::TCompetitionType& type);

    QVBoxLayout* fieldsLayout_;
    QList<TMetaDataField*> fields_;
    templates::TCompetitionType* builtFor_ = nullptr;
};

}  // namespace plj::client::wizard
