/*
 * Builds the texts a source list row shows, with "Lade..." in place of anything not yet loaded.
 */
#include "client/evaluation/TSourceListItem.h"

#include "client/shell/Language.h"

namespace plj::client {

QString TSourceListItem::caption() const {
    // Only the label goes through replaceLanguageString; a template name is shown as it stands.
    if (!label.isEmpty())
        return QStringLiteral("%1 (%2)").arg(replaceLanguageString(label)).arg(id);
    if (!templateName.isEmpty())
        return QStringLiteral("%1 (%2)").arg(templateName).arg(id);
    return QStringLiteral("Lade... (%1)").arg(id);
}

QString TSourceListItem::sourceColumn() const {
    return sourceText.isEmpty() ? QStringLiteral("Lade...") : sourceText;
}

}  // namespace plj::client
