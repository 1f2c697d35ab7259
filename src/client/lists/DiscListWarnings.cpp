/*
 * Supplies the competition list window's fault texts: a table that pairs a request kind and a
 * fault id with a question, a title and the force-flag bit that goes with it, and a caption per
 * request kind for error reports. The table is built once on the first call and handed out by
 * reference. finished passes it to TeamsFaults::handle, and caption feeds both of its AddException
 * calls after replaceLanguageString has filled in the %lc...% placeholders.
 */
#include "client/lists/DiscListWarnings.h"

#include "client/lists/DiscListRequestData.h"

namespace plj::client {

// The function-local statics are built on the first call and live until the program ends, so the
// returned reference stays valid for every caller.
const QList<TeamsWarning>& DiscListWarnings::table() {
    static const QString athletesCaption = QStringLiteral("%lcAth_pl% mit Ergebnissen entfernen?");
    static const QString teamsCaption = QStringLiteral("%lcTeam_pl% mit Ergebnissen entfernen?");
    static const QString squadCaption = QStringLiteral("Riege mit Ergebnissen entfernen?");
    // The same fault id appears under several kinds with different texts (45 under dl_Remove and
    // dl_RemoveSquads), so only kind and id together single out a row. The squad rows share one
    // caption string.
    static const QList<TeamsWarning> rows = {
        {dl_Remove, 45,
         QStringLiteral("Zu entfernende %lcAth_pl% haben bereits zugeordnete Ergebnisse in dieser "
                        "Disziplin. Gewählte %lcAth_pl% mit ihren Ergebnissen von Disziplin "
                        "entfernen?"),
         athletesCaption, dlf_ForceRemoveAssignedResults, true},
        {dl_Remove, 47,
         QStringLiteral("Zu entfernende %lcTeam_pl% haben bereits zugeordnete Ergebnisse in "
                        "dieser Disziplin. Gewählte %lcTeam_pl% mit ihren Ergebnissen von "
                        "Disziplin entfernen?"),
         teamsCaption, dlf_ForceRemoveAssignedResults, true},
        {dl_AssignSquads, 73,
         QStringLiteral("Disziplin und eine zuzuweisende Riege haben unterschiedliche "
                        "%lcAgeClass_pl%. Trotzdem zuweisen?"),
         QStringLiteral("Riege zuweisen?"), dlf_ForceAgeClass, true},
        {dl_RemoveSquads, 45,
         QStringLiteral("%lcAth_pl% der zu entfernenden Riege haben bereits zugeordnete "
                        "Ergebnisse in dieser Disziplin. Gewählte %lcAth_pl% mit ihren "
                        "Ergebnissen von Disziplin entfernen?"),
         squadCaption, dlf_ForceRemoveAssignedResults, true},
        {dl_RemoveSquads, 47,
         QStringLiteral("%lcTeam_pl% der zu entfernenden Riege haben bereits zugeordnete "
                        "Ergebnisse in dieser Disziplin. Gewählte %lcTeam_pl% mit ihren "
                        "Ergebnissen von Disziplin entfernen?"),
         squadCaption, dlf_ForceRemoveAssignedResults, true},
    };
    return rows;
}

// A kind outside TDiscListRequestKind gets an empty caption.
QString DiscListWarnings::caption(int kind) {
    switch (kind) {
        case dl_Load:
            return QStringLiteral("Teilnehmer- und Riegenliste laden");
        case dl_Assign:
            return QStringLiteral("%lcAth%->Lauf zuordnen");
        case dl_Remove:
            return QStringLiteral("%lcAth% im Lauf setzen");
        case dl_TimingId:
            return QStringLiteral("Zeitmessungsdaten exportieren");
        case dl_AssignSquads:
            return QStringLiteral("Riegen zuordnen");
        case dl_RemoveSquads:
            return QStringLiteral("Riegenzuordnung entfernen");
        case dl_Lock:
            return QStringLiteral("Freigabestatus ändern");
        case dl_AssignFittingSquads:
            return QStringLiteral("Riegen passender %lcAgeClass_pl% einfügen");
        default:
            return {};
    }
}

}  // namespace plj::client
