/*
 * Checks parameter names against the forms the server would read otherwise, and extracts the name
 * from a "$(name)" reference.
 */
#include "client/templates/model/TParameterName.h"

#include <QLocale>

#include "client/templates/expressions/TemplateErrors.h"

namespace plj::client::templates {

bool TParameterName::isValid(const QString& name) {
    const QString n = name.trimmed();
    if (n.isEmpty())
        return false;
    bool number = false;
    n.toDouble(&number);  // the server's reading: "." as decimal separator
    // The name is also refused when the user's locale reads it as a number, for example "1,5"
    // under a German locale.
    if (!number)
        QLocale().toDouble(n, &number);
    if (number)
        return false;
    if (n.startsWith(QLatin1String("#Versuche")))
        return false;
    return !n.contains(QLatin1String("$(")) && !n.contains(u')');
}

void TParameterName::check(const QString& name) {
    if (!isValid(name))
        throw ETemplateError(QStringLiteral("Ungültiger Name für Parameter: ") + name);
}

QString TParameterName::referencedName(const QString& text) {
    const QString t = text.trimmed();
    if (!t.startsWith(QLatin1String("$(")) || !t.endsWith(u')'))
        return {};
    // Drops "$(" and ")": "$( abc )" has size 8, mid(2, 5) is " abc ", and trimming gives "abc".
    return t.mid(2, t.size() - 3).trimmed();
}

}  // namespace plj::client::templates
