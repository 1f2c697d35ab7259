#pragma once

#include <QString>
#include <vector>

#include "client/templates/expressions/IXMLNode.h"
#include "client/templates/expressions/TPublishedObject.h"
#include "client/templates/model/CTT_GlobalParameterMapping.h"
#include "client/templates/model/TConstraintList.h"

namespace plj::client::templates {

class TSecureHashFile;
class TXMLEvaluator;

// An entry of a competition type that refers to a template file by its hash (attributes
// "hashValue", "hashAlgorithm", "templateName"), with its constraints ("constraint"
// children) and parameter renamings ("GlobalParameterMapping"/"Parameter" name, value).
//
// Readable by template paths: TemplateName, HashValue, HashAlgorithm, ConstraintCount.
class CTT_AbstractTemplateType : public TPublishedObject {
public:
    const QString& hashValue() const { return hashValue_; }
    const QString& hashAlgorithm() const { return hashAlgorithm_; }
    const QString& templateName() const { return templateName_; }
    const std::vector<CTT_GlobalParameterMapping>& parameterMapping() const { return mapping_; }
    const TConstraintList& constraints() const { return constraints_; }

    bool matches(const TSecureHashFile& file) const;
    bool verifyContraints() const { return constraints_.verify(); }
    bool hasConstraintWarnings() const { return constraints_.hasWarnings(); }
    // The global parameter to use for a template parameter: its mapping, or the name itself.
    QString MapGlobalParam(const QString& name) const;

    std::optional<TPublishedValue> readProperty(const QString& name) const override;

protected:
    void readEntry(const IXMLNodePtr& entry, const TXMLEvaluator* evaluator);

private:
    QString hashValue_;
    QString hashAlgorithm_;
    QString templateName_;
    std::vector<CTT_GlobalParameterMapping> mapping_;
    TConstraintList constraints_;
};

}  // namespace plj::client::templates
