#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "client/templates/expressions/TPublishedObject.h"
#include "client/templates/files/TSecureHashFile.h"
#include "client/templates/model/CTT_AgeClasses.h"
#include "client/templates/model/CTT_MetaDataItem.h"
#include "client/templates/model/CTT_Options.h"
#include "client/templates/model/TCompetitionDocumentation.h"

namespace plj::ws {
class XmlDocument;
}

namespace plj::client::templates {

// A competition type ("*.pct"): how events of one kind are set up. Its root element has the
// children "DisplayName", "CompetitionMetaInformation", "Options" (optional), "AgeClasses",
// "Disciplines", "ResultEvaluation" and "ResultPresentations". The parts are read on first use.
//
// Readable by template paths: SecureHash, DisplayName, HashAlgorithm, MetaData (list),
// AgeClasses, Options, SelectedAgeClasses (list); RawDoc and Documentation are published but
// not usable in paths.
class TCompetitionType final : public TSecureHashFile, public TPublishedObject {
public:
    // Parses a file or a text handed over from a browser (no entities, no DTD, no network).
    // Throws ETemplateError when it cannot be read or parsed or lacks a section.
    static std::unique_ptr<TCompetitionType> Create(const QString& fileName);
    static std::unique_ptr<TCompetitionType> Create(const QByteArray& content,
                                                    const QString& sourceName);
    ~TCompetitionType() override;

    const QByteArray& content() const { return content_; }
    const std::shared_ptr<ws::XmlDocument>& rawDoc() const { return document_; }

    QString getDisplayName() const;
    const std::vector<std::unique_ptr<CTT_MetaDataItem>>& getMetaData();
    CTT_AgeClasses& getAgeClasses();
    const CTT_Options& getOptions();

    // The age classes ticked in the wizard, in list order (not owned).
    std::vector<CTT_AgeClassType*>& getSelectedAgeClasses() { return selectedAgeClasses_; }
    // Adds an age class the user typed in; the type keeps it.
    CTT_AgeClassType* addUserAgeClass(const QString& name);

    TCompetitionDocumentation& documentation() { return documentation_; }

    std::optional<TPublishedValue> readProperty(const QString& name) const override;

private:
    TCompetitionType(const QString& sourceName, QByteArray content);

    QByteArray content_;
    std::shared_ptr<ws::XmlDocument> document_;
    std::unique_ptr<std::vector<std::unique_ptr<CTT_MetaDataItem>>> metaData_;
    std::unique_ptr<CTT_AgeClasses> ageClasses_;
    std::unique_ptr<CTT_Options> options_;
    std::vector<std::unique_ptr<CTT_AgeClassType>> userAgeClasses_;
    std::vector<CTT_AgeClassType*> selectedAgeClasses_;
    TCompetitionDocumentation documentation_;
};

}  // namespace plj::client::templates
