/*
 * Searches an age class's discipline entries in document order for a group, skipping entries whose
 * constraints fail or warn.
 */
#include "client/templates/model/CTT_Disciplines.h"

namespace plj::client::templates {

const CTT_DisciplineType* CTT_Disciplines::findByDisciplineGroup(const QString& group) const {
    for (const auto& e : entries()) {
        if (e->disciplineGroup() == group && e->verifyContraints() && !e->hasConstraintWarnings())
            return e.get();
    }
    return nullptr;
}

}  // namespace plj::client::templates
