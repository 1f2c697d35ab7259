/*
 * Reads a special result mapping from its element and turns it into the key it is stored under,
 * and back. key() and parseKey() share the prefix constant. The id must not contain "_" so
 * parseKey can find where the id ends, while the display name comes last and may contain
 * underscores.
 */
#include "client/templates/model/CTT_SpecialResultMapping.h"

#include "client/templates/expressions/TemplateErrors.h"

namespace plj::client::templates {

namespace {
const QString kPrefix = QStringLiteral("SpecialResultMapping_");
}

CTT_SpecialResultMapping CTT_SpecialResultMapping::read(const IXMLNodePtr& element) {
    CTT_SpecialResultMapping m;
    m.id = element->attribute(QStringLiteral("id"));
    m.displayName = element->attribute(QStringLiteral("displayName"));
    // A missing attribute becomes an empty, non-null string.
    if (m.displayName.isNull())
        m.displayName = QString(QLatin1String(""));
    m.team = element->attribute(QStringLiteral("type"))
                 .compare(QLatin1String("team"), Qt::CaseInsensitive) == 0;
    bool ok = false;
    // Empty or non-numeric text gives number 0.
    m.number = element->text().trimmed().toInt(&ok);
    if (!ok)
        m.number = 0;
    return m;
}

QString CTT_SpecialResultMapping::key() const {
    if (id.contains(u'_')) {
        throw ETemplateError(QStringLiteral("Interner Fehler: SpecialResultMapping ID darf keinen "
                                            "Unterstrich \"_\" enthalten: ") +
                             id);
    }
    return kPrefix + (team ? u'T' : u'A') + u'_' + id + u'_' + displayName;
}

CTT_SpecialResultMapping::ParsedKey CTT_SpecialResultMapping::parseKey(const QString& key) {
    const qsizetype at = key.indexOf(kPrefix);
    if (at < 0)
        throw ETemplateError(
            QStringLiteral("Interner Fehler: Kein gültiger UIInfo Key für SpecialResultMapping: ") +
            key);
    if (key.size() < 25)
        throw ETemplateError(
            QStringLiteral("Interner Fehler: Zu kurzer UIInfo Key für SpecialResultMapping: ") +
            key);
    const QString rest = key.mid(at + kPrefix.size());
    // The search starts at index 2 to skip the "T_" or "A_" head; idEnd == 2 would mean an empty
    // id. Example: rest "T_abc_Team 1" gives team true, id "abc" and display name "Team 1".
    const qsizetype idEnd = rest.indexOf(u'_', 2);
    if (rest.size() < 2 || (rest.at(0) != u'T' && rest.at(0) != u'A') || rest.at(1) != u'_' ||
        idEnd < 0 || idEnd == 2) {
        throw ETemplateError(
            QStringLiteral(
                "Interner Fehler: Keine gültige ID in UIInfo Key für SpecialResultMapping: ") +
            key);
    }
    return {rest.at(0) == u'T', rest.mid(2, idEnd - 2), rest.mid(idEnd + 1)};
}

}  // namespace plj::client::templates
