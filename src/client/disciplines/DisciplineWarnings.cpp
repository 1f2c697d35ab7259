/*
 * Turns the exception id of a refused remove or modify request into the warning text the
 * discipline window shows, plus the force bit to add when the user agrees. It also builds the
 * question and caption for that dialog. Ids not listed here, and any request kind other than
 * remove or modify, give no warning, so the fault is only reported. The two shared texts serve
 * both remove and modify and differ only in the bit they return.
 */
#include "client/disciplines/DisciplineWarnings.h"

#include "client/disciplines/TDisciplinRequest.h"
#include "client/shell/Language.h"

namespace plj::client {

namespace {

// Shared by remove and modify. The bit returned with the text decides which force the repeated
// call carries.
const QString kResultsAndHeats = QStringLiteral(
    "Der Disziplin sind Ergebnisse und Laufeinteilungen zugewiesen. Diese werden ebenfalls "
    "gelöscht.");
const QString kHeats =
    QStringLiteral("Die Disziplin enthält Laufeinteilungen. Diese werden ebenfalls gelöscht.");

}  // namespace

std::optional<DisciplineWarning> DisciplineWarning::of(int kind, int exceptionId) {
    // For a removal, ids 36 and 35 both add dff_Remove, and only 168 adds the schedule-item force.
    if (kind == drk_Remove) {
        switch (exceptionId) {
            case 36:
                return DisciplineWarning{kResultsAndHeats, dff_Remove};
            case 35:
                return DisciplineWarning{kHeats, dff_Remove};
            case 168:
                return DisciplineWarning{
                    QStringLiteral("Die Disziplin enthält bereits Zuordnungen zu "
                                   "Zeitplaneinträgen. Diese werden ebenfalls gelöscht."),
                    dff_RemoveScheduleItems};
            default:
                return std::nullopt;
        }
    }
    if (kind != drk_Modify)
        return std::nullopt;
    // Several ids share one text and bit: any of 12, 51, 52, 54 and 56 adds dff_ReassignResults.
    switch (exceptionId) {
        case 12:
        case 51:
        case 52:
        case 54:
        case 56:
            return DisciplineWarning{
                QStringLiteral("Leistungszuordnung ändern: Die Disziplin enthält bereits "
                               "Ergebnisse, die mit der neuen Leistungszuordnung nicht "
                               "zugeordnet werden können. Diese werden gelöscht."),
                dff_ReassignResults};
        case 37:
            return DisciplineWarning{
                QStringLiteral("Anzahl der Versuche/Läufe reduzieren: Die Disziplin enthält "
                               "Ergebnisse von höheren Versuchen/Läufen. Diese werden gelöscht."),
                dff_Modify};
        case 38:
            return DisciplineWarning{kResultsAndHeats, dff_Modify};
        case 39:
            return DisciplineWarning{kHeats, dff_Modify};
        case 45:
        case 46:
            // The texts with %lc...% placeholders go through replaceLanguageString; the plain
            // texts do not.
            return DisciplineWarning{
                replaceLanguageString(QStringLiteral(
                    "Die %lcAgeClass_joinedSubPrefix%änderung entfernt Riegen, denen schon "
                    "Ergebnisse zugeordnet sind. Diese Ergebnisse werden gelöscht.")),
                dff_RemoveAssignedResults};
        case 70:
            return DisciplineWarning{
                replaceLanguageString(QStringLiteral(
                    "Der Disziplin sind schon Riegen anderer %lcAgeClass_pl% zugeordnet, die "
                    "Zuordnung wird entfernt.")),
                dff_AgeClass};
        case 182:
            return DisciplineWarning{
                QStringLiteral("Der Ergebnistyp soll geändert werden, aber die Disziplin "
                               "enthält bereits Ergebnisse."),
                dff_ChangeResultType};
        default:
            return std::nullopt;
    }
}

QString DisciplineWarning::question(int kind, const QString& text, const QString& name) {
    // Only a removal says gelöscht; every other kind says geändert. For example,
    // question(drk_Remove, "X", "Lauf") gives X, a line break, then Soll "Lauf" wirklich gelöscht
    // werden?
    const QString verb =
        kind == drk_Remove ? QStringLiteral("gelöscht") : QStringLiteral("geändert");
    return text + QStringLiteral("\nSoll \"") + name + QStringLiteral("\" wirklich ") + verb +
           QStringLiteral(" werden?");
}

QString DisciplineWarning::questionCaption(int kind) {
    // The same choice as in question(): a removal or, for any other kind, a change.
    return kind == drk_Remove ? QStringLiteral("Disziplin löschen?")
                              : QStringLiteral("Disziplin ändern?");
}

}  // namespace plj::client
