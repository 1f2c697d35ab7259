/*
 * A LiveSwitch on the collection key with its own caption, object name and tooltip; all switching
 * behaviour comes from LiveSwitch.
 */
#include "client/live/LiveCollectionSwitch.h"

#include <QCheckBox>

#include "client/live/LiveSwitchCommands.h"

namespace plj::client {

LiveCollectionSwitch::LiveCollectionSwitch(QWidget* parent)
    : LiveSwitch(LiveKeys::kCollection, QStringLiteral("Live veröffentlichen"), parent) {
    setObjectName(QStringLiteral("LiveCollectionSwitch"));
    checkBox()->setToolTip(
        QStringLiteral("Die Liste erscheint auf den Live-Ergebnisseiten, sobald die "
                       "Veranstaltung in den Veranstaltungsdetails veröffentlicht ist."));
}

}  // namespace plj::client
