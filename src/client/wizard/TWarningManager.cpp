/*
 * Keeps the wizard's active messages in one list tagged by page, and emits changed after each edit
 * that may alter it so the warning panel can redraw. Pages replace or drop their own messages by
 * origin. The panel asks for the most severe type, its caption and colour, and the details text
 * built from the whole list.
 */
#include "client/wizard/TWarningManager.h"

#include <algorithm>

namespace plj::client::wizard {

void TWarningManager::setMessages(const QString& origin,
                                  const std::vector<TWizardMessage>& messages) {
    // The page's old messages go first, so messages it no longer reports disappear. A new message
    // whose id is already in the list, whether from another page or earlier in the same list, is
    // dropped, and the first one keeps its place.
    std::erase_if(messages_, [&](const TWizardMessage& m) { return m.origin() == origin; });
    for (const TWizardMessage& m : messages) {
        const bool known = std::any_of(messages_.begin(), messages_.end(),
                                       [&](const TWizardMessage& o) { return o.id() == m.id(); });
        if (!known)
            messages_.push_back(m);
    }
    // Emitted on every call, even when a page republishes the same messages.
    emit changed();
}

void TWarningManager::removeOrigin(const QString& origin) {
    // Signals only when the page had messages, so going back from a page without any causes no
    // redraw.
    if (std::erase_if(messages_, [&](const TWizardMessage& m) { return m.origin() == origin; }) >
        0) {
        emit changed();
    }
}

void TWarningManager::clear() {
    messages_.clear();
    emit changed();
}

int TWarningManager::mostSevereType() const {
    int type = -1;
    for (const TWizardMessage& m : messages_) {
        // Lower numbers are more severe: types 2, 1 and 0 in any order give 0.
        if (type < 0 || m.type() < type)
            type = m.type();
    }
    return type;
}

bool TWarningManager::hasErrors(const QString& origin) const {
    return std::any_of(messages_.begin(), messages_.end(), [&](const TWizardMessage& m) {
        return m.origin() == origin && m.type() == TWizardMessage::Error;
    });
}

QString TWarningManager::caption(int type) {
    switch (type) {
        case TWizardMessage::Error:
            return QStringLiteral("Fehler:");
        case TWizardMessage::Warning:
            return QStringLiteral("Warnung:");
        case TWizardMessage::Hint:
            return QStringLiteral("Hinweis:");
        default:
            return QString();
    }
}

QColor TWarningManager::colour(int type) {
    switch (type) {
        case TWizardMessage::Error:
            return QColor(0xFF, 0x80, 0x80);
        case TWizardMessage::Warning:
            return QColor(0xFF, 0xFF, 0x60);
        case TWizardMessage::Hint:
            return QColor(0x80, 0x80, 0xFF);
        default:
            // An invalid QColor for -1 or any other unknown type.
            return QColor();
    }
}

QString TWarningManager::detailsText(const QString& typeName) const {
    QString text = QStringLiteral("Folgende potenzielle Probleme wurden identifiziert:\n");
    for (const TWizardMessage& m : messages_)
        text += QStringLiteral("   ") + m.text() + u'\n';
    text += u'\n';
    // With no active message (-1) the text ends after the blank line, with no verdict.
    switch (mostSevereType()) {
        case TWizardMessage::Error:
            text += QStringLiteral(
                        "Die Veranstaltung kann nicht angelegt werden. Es bestehen Fehler nach den "
                        "technischen Vorgaben des Veranstaltungstyps \"%1\"")
                        .arg(typeName);
            break;
        case TWizardMessage::Warning:
            text +=
                QStringLiteral(
                    "Sie können versuchen die Veranstaltung anzulegen, ggf. entspricht sie aber "
                    "nicht den offiziellen Vorgaben des Veranstaltungstyps \"%1\". Probleme beim "
                    "Anlegen oder später bei der Ergebnisauswertung können dabei nicht "
                    "ausgeschlossen werden.")
                    .arg(typeName);
            break;
        case TWizardMessage::Hint:
            text +=
                QStringLiteral(
                    "Die Veranstaltung kann technisch angelegt werden, ggf. gibt es aber Hinweise "
                    "auf der offiziellen Vorgaben des Veranstaltungstyps \"%1\"")
                    .arg(typeName);
            break;
        default:
            break;
    }
    return text;
}

}  // namespace plj::client::wizard
