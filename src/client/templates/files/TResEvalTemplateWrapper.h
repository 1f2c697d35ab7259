#pragma once

#include <memory>

#include "client/templates/files/TAbstractTemplateWrapper.h"
#include "client/templates/files/TemplateFileTypes.h"

namespace plj::client::templates {

// An evaluation template file ("*.prt") with its parsed content. Its display name is the
// file name without extension; competition types name it so ("templateName").
//
// Readable by template paths: Name, DisplayName, FileName, TemplateName, SecureHash,
// HashAlgorithm, AggregatorCount (aggregators in the template).
class TResEvalTemplateWrapper final : public TAbstractTemplateWrapper {
public:
    TResEvalTemplateWrapper(QString fileName, QByteArrayView content);
    // Reads and parses the file; throws ETemplateError.
    static std::unique_ptr<TResEvalTemplateWrapper> load(const QString& fileName);

    const TResultsTemplate& content() const { return content_; }

    std::optional<TPublishedValue> readProperty(const QString& name) const override;

private:
    TResultsTemplate content_;
};

}  // namespace plj::client::templates
