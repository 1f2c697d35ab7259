#pragma once

#include <QString>

#include "client/templates/expressions/IXMLNode.h"

namespace plj::client::templates {

// A "SpecialResultMapping" of an evaluation entry: the aggregator with the template-local
// id `number` is stored for the age class under a key of its own, so other parts find it.
// Key: "SpecialResultMapping_" + "T" (team) or "A" (athlete) + "_" + id + "_" + display name.
struct CTT_SpecialResultMapping {
    QString id;
    QString displayName;
    bool team = false;
    int number = 0;

    static CTT_SpecialResultMapping read(const IXMLNodePtr& element);

    // Throws ETemplateError when the id contains "_".
    QString key() const;

    struct ParsedKey {
        bool team = false;
        QString id;
        QString displayName;
    };
    // Throws ETemplateError for a key not of the form above.
    static ParsedKey parseKey(const QString& key);
};

}  // namespace plj::client::templates
