/*
 * Holds the warning table that AthleteFaults walks when an athlete request fails. Each row ties a
 * request kind and an exception id to a question with language placeholders and to the force flag
 * the retry carries on Yes. forKind filters the table by kind while keeping its order, and
 * kindCaption and questionCaption supply the dialog captions. Only the two removal rows are marked
 * as batch rows and go through the confirmation batch; the others use a plain Yes/No.
 */
#include "client/participants/AthleteWarnings.h"

#include "client/participants/AthleteRequestData.h"

namespace plj::client {

const QList<AthleteWarning>& AthleteWarnings::table() {
    // Built once, on the first call, as a function-local static. For one kind, the first row whose
    // exception id matches the fault answers it. The same ids (40, 41, 45) appear under different
    // kinds with different flags, so the kind must match first. Both removal faults, 44 and 45,
    // are answered with aff_ForceRemove. ark_Load, ark_SwapNames and ark_CheckConstraints have no
    // rows, so AthleteFaults returns NotInTable for their faults.
    static const QList<AthleteWarning> rows = {
        {ark_Remove, 44,
         QStringLiteral("%lcAth_dart% %lcAth% ist schon in Disziplineinteilungen vorhanden. "
                        "Trotzdem löschen?"),
         aff_ForceRemove, true},
        {ark_Remove, 45,
         QStringLiteral("%lcAth_dat_dart% %lcAth_dat% sind schon Ergebnisse zugewiesen. Diese "
                        "werden ebenfalls gelöscht. Fortfahren?"),
         aff_ForceRemove, true},
        {ark_Create, 40,
         QStringLiteral("Die Startnummer ist bereits %lcAth_dat_uart% anderen %lcAth_dat% "
                        "zugewiesen. Diese wird auf %lcAth_akk_dart_lower% neuen %lcAth_akk% "
                        "umgeschrieben. %lcAth% trotzdem erstellen?"),
         aff_AllowReassignBibs, false},
        {ark_Modify, 40,
         QStringLiteral("Die Startnummer ist bereits %lcAth_dat_uart% anderen %lcAth_dat% "
                        "zugewiesen. Auf dies%lcAth_akk_adjsuff% %lcAth_akk% umschreiben?"),
         aff_AllowReassignBibs, false},
        {ark_Modify, 41,
         QStringLiteral("Der zu entfernenden Startnummer sind Ergebnisse zugewiesen. Diese werden "
                        "gelöscht. Fortfahren?"),
         aff_ForceRemoveBibs, false},
        {ark_Modify, 45,
         QStringLiteral("Durch den %lcTeam_joinedSubPrefix%-/Riegenwechsel wird "
                        "%lcAth_dart_lower% %lcAth% aus Disziplinen entfernt, in denen "
                        "ih%lcAth_dat_adjsuff% schon Ergebnisse zugeordnet sind. %lcAth% mit "
                        "seinen Ergebnissen von Disziplin entfernen?"),
         aff_ForceRemoveAssigned, false},
        {ark_Modify, 178,
         QStringLiteral("Zuweisen der Startnummer würde mehrdeutige Ergebnisse verursachen, da "
                        "einer anderen Startnummer %lcAth_gen_dart% %lcAth_gen% schon mindestens "
                        "ein Ergebnis mit selber Disziplin und Versuch zugewiesen ist. Trotzdem "
                        "zuweisen und Konflikt später auflösen?"),
         aff_ForceAmbiguousBibs, false},
        {ark_Modify, 179,
         QStringLiteral("Zuweisen %lcAth_gen_dart% %lcAth_gen% zu%lcTeam_dat_adjsuff% "
                        "%lcTeam_dat% würde mehrdeutige Ergebnisse verursachen, da einer "
                        "Startnummer %lcAth_gen_dart% %lcAth_gen% schon mindestens ein Ergebnis "
                        "mit selber Disziplin und Versuch wie %lcTeam_dat_dart_lower% "
                        "%lcTeam_dat% zugewiesen ist. Trotzdem zuweisen und Konflikt später "
                        "auflösen?"),
         aff_ForceAmbiguousBibTeam, false},
        {ark_RemoveBibs, 41,
         QStringLiteral("Mindestens einer zu entfernenden Startnummer sind bereits Ergebnisse "
                        "zugewiesen. Diese werden gelöscht. Fortfahren?"),
         aff_ForceRemoveBibs, false},
    };
    return rows;
}

QList<AthleteWarning> AthleteWarnings::forKind(int kind) {
    // The rows are copies; a kind without rows, such as ark_Load, gives an empty list.
    QList<AthleteWarning> rows;
    for (const AthleteWarning& row : table()) {
        if (row.kind == kind)
            rows.append(row);
    }
    return rows;
}

QString AthleteWarnings::questionCaption() {
    return QStringLiteral("%lcAth_joinedSubPrefix%daten");
}

QString AthleteWarnings::kindCaption(int kind) {
    // Kinds outside the enum give an empty caption.
    switch (kind) {
        case ark_Load:
            return QStringLiteral("%lcAth_joinedSubPrefix%liste laden");
        case ark_Create:
            return QStringLiteral("%lcAth% anlegen");
        case ark_Modify:
            return QStringLiteral("%lcAth_joinedSubPrefix%daten ändern");
        case ark_Remove:
            return QStringLiteral("%lcAth% löschen");
        case ark_SwapNames:
            return QStringLiteral("Namen tauschen");
        case ark_CheckConstraints:
            return QStringLiteral("Teilnehmende prüfen");
        case ark_RemoveBibs:
            return QStringLiteral("Startnummern entfernen");
        default:
            return QString();
    }
}

}  // namespace plj::client
