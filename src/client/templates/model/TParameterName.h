#pragma once

#include <QString>

namespace plj::client::templates {

// Names of global parameters. Aggregator parameters are texts that the server reads as a
// number, as "#Versuche+n" / "#Versuche-n", as "$(name)" or as a name; a parameter whose name
// looks like one of the other forms, or that would break "$(name)", could never be referred
// to, so such names are refused before anything is sent.
class TParameterName {
public:
    static bool isValid(const QString& name);
    // Throws ETemplateError "Ungültiger Name für Parameter: <name>" for an invalid name.
    static void check(const QString& name);
    // The reference an aggregator instance carries for a parameter: "$(" + name + ")".
    static QString reference(const QString& name) { return QStringLiteral("$(") + name + u')'; }
    // The name inside a reference "$(name)"; null when the text is not a reference.
    static QString referencedName(const QString& text);
};

}  // namespace plj::client::templates
