/*
 * Holds the warning tables of the team, club and squad windows and the captions shown for their
 * faults. Each table is a function-local static built on first call and returned by reference.
 * Each row pairs a request kind and exceptionId with a question, a caption, a force bit and a
 * batch flag. TeamsFaults reads them through forKind and resolves the %…% placeholders with
 * replaceLanguageString before showing them. The caption functions cover faults that no row
 * answers.
 */
#include "client/teams/TeamsWarnings.h"

#include "client/teams/ClubRequestData.h"
#include "client/teams/SquadRequestData.h"
#include "client/teams/TeamRequestData.h"

namespace plj::client {

const QList<TeamsWarning>& TeamsWarnings::team() {
    static const QString remove = QStringLiteral("%lcTeam% löschen");
    static const QString assign = QStringLiteral("%lcAth% %lcTeam_dat% zuweisen");
    // Rows are {kind, exceptionId, question, caption, bit, batch}. The three removal rows share
    // tff_ForceRemove and are batch rows. The two assignment rows carry different bits, so
    // confirming one does not force the other check.
    static const QList<TeamsWarning> rows = {
        {tk_Remove, 46,
         QStringLiteral("%lcTeam_dat_dart% %lcTeam_dat% sind %lcAth_pl% zugewiesen. Diese werden "
                        "ebenfalls (inklusive aller ggf. bereits zugeordneten Leistungen) "
                        "gelöscht. Fortfahren?"),
         remove, tff_ForceRemove, true},
        {tk_Remove, 47,
         QStringLiteral("%lcTeam_dat_dart% %lcTeam_dat% sind schon Ergebnisse zugewiesen. Diese "
                        "werden ebenfalls gelöscht. Fortfahren?"),
         remove, tff_ForceRemove, true},
        {tk_Remove, 48,
         QStringLiteral("%lcTeam_dart% %lcTeam% ist schon in Disziplineinteilungen vorhanden. "
                        "Trotzdem löschen?"),
         remove, tff_ForceRemove, true},
        {tk_AssignAthletes, 45,
         QStringLiteral("%lcAth_dat_dart% %lcAth_dat% sind schon Ergebnisse zugewiesen. Da "
                        "%lcTeam_dart_lower% neue %lcTeam% nicht für die Disziplin(en) gemeldet "
                        "ist, werden die Ergebnisse gelöscht. Fortfahren?"),
         assign, tff_ForceRemoveAssignedResults, false},
        {tk_AssignAthletes, 179,
         QStringLiteral("Zuweisen der %lcAth_pl% zu%lcTeam_dat_adjsuff% %lcTeam_dat% würde "
                        "mehrdeutige Ergebnisse verursachen, da einer Startnummer der %lcAth_pl% "
                        "schon mindestens ein Ergebnis mit selber Disziplin und Versuch wie "
                        "%lcTeam_dat_dart_lower% %lcTeam_dat% zugewiesen ist. Trotzdem zuweisen "
                        "und Konflikt später auflösen?"),
         assign, tff_ForceAmbiguousBibTeam, false},
        {tk_Modify, 67,
         QStringLiteral("Das %lcTeam% ist einer Riege mit ander%lcAgeClass_dat_adjsuff% "
                        "%lcAgeClass% zugeordnet. Änderung trotzdem übernehmen?"),
         QStringLiteral("%lcTeam_joinedSubPrefix%daten ändern"), tff_ForceAgeClass, false},
    };
    return rows;
}

const QList<TeamsWarning>& TeamsWarnings::club() {
    static const QString remove = QStringLiteral("%lcClub% löschen");
    // Both removal rows are batch rows with their own force bit. A removal failing on both faults
    // needs two confirmations, each adding its own bit.
    static const QList<TeamsWarning> rows = {
        {ck_Remove, 117,
         QStringLiteral("%lcClub_pl_wdart% ist schon %lcTeam_pl% zugewiesen. Trotzdem löschen und "
                        "betroffene %lcTeam_pl% ohne %lcClub% zurücklassen?"),
         remove, cff_ForceRemoveBilling, true},
        {ck_Remove, 118,
         QStringLiteral("%lcClub_pl_wdart% ist schon %lcAth_pl% zugewiesen. Trotzdem löschen und "
                        "betroffene %lcAth_pl% ohne %lcClub% zurücklassen?"),
         remove, cff_ForceRemoveAthlete, true},
    };
    return rows;
}

const QList<TeamsWarning>& TeamsWarnings::squad() {
    static const QString results = QStringLiteral("Riegenergebnisse entfernen?");
    static const QString reassign = QStringLiteral(
        "Mindestens ein%lcTeam_akk_adjsuff% dieser %lcTeam_pl% ist schon einer anderen Riege "
        "zugewiesen. Sollen diese stattdessen in diese Riege übernommen werden?");
    static const QString changeAthletes = QStringLiteral(
        "Durch die Riegenänderung werden %lcAth_pl% aus Disziplinen entfernt, die bereits "
        "zugeordnete Ergebnisse haben. Alle geänderten %lcTeam_pl% und deren %lcAth_pl% der Riege "
        "mit ihren Ergebnissen entfernen?");
    static const QString changeTeams = QStringLiteral(
        "Durch die Riegenänderung werden %lcTeam_pl% aus Disziplinen entfernt, die bereits "
        "zugeordnete Ergebnisse haben. Alle geänderten %lcTeam_pl% und deren %lcAth_pl% der Riege "
        "mit ihren Ergebnissen entfernen?");
    // Creation and modification share the same question strings for faults 45 and 47 and force
    // both with sff_ForceRemoveAssignedResults. No kind has two rows with the same exceptionId, so
    // the first-match rule in TeamsFaults picks a unique row. Only the removal rows are batch
    // rows.
    static const QList<TeamsWarning> rows = {
        {sk_Create, 61, reassign, QStringLiteral("Neue Riege hinzufügen"),
         sff_ForceTeamReassignment, false},
        {sk_Create, 45, changeAthletes, results, sff_ForceRemoveAssignedResults, false},
        {sk_Create, 47, changeTeams, results, sff_ForceRemoveAssignedResults, false},
        {sk_Modify, 45, changeAthletes, results, sff_ForceRemoveAssignedResults, false},
        {sk_Modify, 47, changeTeams, results, sff_ForceRemoveAssignedResults, false},
        {sk_Modify, 61, reassign, QStringLiteral("Riege ändern"), sff_ForceTeamReassignment, false},
        {sk_Modify, 71,
         QStringLiteral("Der Riege sind schon Disziplinen mit ander%lcAgeClass_dat_adjsuff% "
                        "%lcAgeClass_dat% zugewiesen, soll %lcAgeClass_nom_dart_lower% "
                        "%lcAgeClass% dennoch verändert werden?"),
         QStringLiteral("Riege ändern"), sff_ForceAgeClassDisc, false},
        {sk_Modify, 74,
         QStringLiteral("Der Riege sind schon %lcTeam_pl% mit ander%lcAgeClass_dat_adjsuff% "
                        "%lcAgeClass_dat% zugewiesen, soll %lcAgeClass_nom_dart_lower% "
                        "%lcAgeClass% dennoch verändert werden?"),
         QStringLiteral("Riege ändern"), sff_ForceAgeClassTeam, false},
        {sk_Remove, 45,
         QStringLiteral("%lcAth_pl% der zu entfernenden Riege haben in Disziplinen bereits "
                        "zugeordnete Ergebnisse. Alle %lcTeam_pl% und deren %lcAth_pl% der Riege "
                        "mit ihren Ergebnissen entfernen?"),
         results, sff_ForceRemove, true},
        {sk_Remove, 47,
         QStringLiteral("%lcTeam_pl% der zu entfernenden Riege haben in Disziplinen bereits "
                        "zugeordnete Ergebnisse. Alle %lcTeam_pl% und deren %lcAth_pl% der Riege "
                        "mit ihren Ergebnissen entfernen?"),
         results, sff_ForceRemove, true},
        {sk_Remove, 66,
         QStringLiteral("Riege ist bereits einer Disziplin zugeordnet. Trotzdem löschen?"),
         QStringLiteral("Riege löschen"), sff_ForceRemove, true},
        {sk_Remove, 151,
         QStringLiteral("Der Riege sind bereits Zeitplaneinträge zugeordnet. Riege inklusive "
                        "Zeitplaneinträgen löschen?"),
         QStringLiteral("Riege löschen"), sff_ForceRemoveScheduleItem, true},
    };
    return rows;
}

// Returns a copy that keeps table order, which is the order TeamsFaults tries the rows in. An
// unknown kind gives an empty list and so NotInTable.
QList<TeamsWarning> TeamsWarnings::forKind(const QList<TeamsWarning>& table, int kind) {
    QList<TeamsWarning> out;
    for (const TeamsWarning& row : table) {
        if (row.kind == kind)
            out.append(row);
    }
    return out;
}

QString TeamsWarnings::teamCaption(int kind) {
    // The default branch also covers tk_AssignAthletes and any kind not listed.
    switch (kind) {
        case tk_Load:
            return QStringLiteral("%lcTeam_joinedSubPrefix%liste laden");
        case tk_Create:
            return QStringLiteral("%lcTeam% anlegen");
        case tk_Modify:
            return QStringLiteral("%lcTeam_joinedSubPrefix%daten ändern");
        case tk_Remove:
            return QStringLiteral("%lcTeam% löschen");
        default:
            return QStringLiteral("%lcAth_pl% zuweisen");
    }
}

QString TeamsWarnings::clubCaption(int kind) {
    // Every kind after the ones listed, known or not, falls to the default caption.
    switch (kind) {
        case ck_Load:
            return QStringLiteral("%lcClub_joinedSubPrefix%liste laden");
        case ck_Create:
            return QStringLiteral("%lcClub% anlegen");
        case ck_Modify:
            return QStringLiteral("%lcClub_joinedSubPrefix%daten ändern");
        case ck_Remove:
            return QStringLiteral("%lcClub% löschen");
        case ck_AssignTeams:
            return QStringLiteral("%lcTeam_pl% zuweisen");
        default:
            return QStringLiteral("%lcAth_pl% zuweisen");
    }
}

QString TeamsWarnings::squadCaption(int kind) {
    // Every kind not listed falls to the default caption.
    switch (kind) {
        case sk_Load:
            return QStringLiteral("Riegenliste laden");
        case sk_Create:
            return QStringLiteral("Riege anlegen");
        case sk_Modify:
            return QStringLiteral("Riegedaten ändern");
        case sk_Remove:
            return QStringLiteral("Riege löschen");
        case sk_AssignToDisciplines:
            return QStringLiteral("Riegen zuordnen");
        default:
            return QStringLiteral("Riegen umsortieren");
    }
}

}  // namespace plj::client
