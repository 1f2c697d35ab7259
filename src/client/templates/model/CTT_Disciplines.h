#pragma once

#include "client/templates/model/CTT_DisciplineType.h"
#include "client/templates/model/CTT_EntrySection.h"

namespace plj::client::templates {

// The "Disciplines" section as one age class sees it (entries "Discipline").
class CTT_Disciplines final : public CTT_EntrySection<CTT_DisciplineType> {
public:
    CTT_Disciplines(const IXMLNodePtr& section, const TXMLEvaluator* evaluator)
        : CTT_EntrySection(section, evaluator, QStringLiteral("Discipline")) {}

    // The first entry of the group whose constraints all hold and none warns, or null.
    const CTT_DisciplineType* findByDisciplineGroup(const QString& group) const;
};

}  // namespace plj::client::templates
