#pragma once

#include <optional>

#include "client/templates/model/CTT_AbstractTemplateType.h"
#include "client/templates/model/CTT_DisciplineDocumentation.h"

namespace plj::client::templates {

// A "Discipline" entry of a competition type: a discipline template the age class may use,
// with its group ("DisciplineGroup"), kind ("KindTag", the row colour in the wizard), relay
// tag ("RelayTag") and documentation PDF ("Documentation" hashValue/hashAlgorithm).
//
// Readable by template paths: those of the entry (TemplateName, HashValue, HashAlgorithm,
// ConstraintCount) and DisciplineGroup, KindTag, RelayTag.
class CTT_DisciplineType final : public CTT_AbstractTemplateType {
public:
    CTT_DisciplineType(const IXMLNodePtr& entry, const TXMLEvaluator* evaluator);

    const QString& disciplineGroup() const { return disciplineGroup_; }
    const QString& kindTag() const { return kindTag_; }
    const QString& relayTag() const { return relayTag_; }
    const std::optional<CTT_DisciplineDocumentation>& documentation() const {
        return documentation_;
    }

    std::optional<TPublishedValue> readProperty(const QString& name) const override;

private:
    QString disciplineGroup_;
    QString kindTag_;
    QString relayTag_;
    std::optional<CTT_DisciplineDocumentation> documentation_;
};

}  // namespace plj::client::templates
