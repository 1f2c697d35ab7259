// The print entry points of the competition list window: which heats, in which order, with
// which questions.
#include <QAction>
#include <QComboBox>

#include "client/lists/ListPrintSelection.h"
#include "client/lists/ParticipantTreeModel.h"
#include "client/lists/TDisciplinListForm.h"
#include "client/lists/TParticipantTreeView.h"
#include "client/platform/Prompter.h"
#include "client/printing/SheetPrinting.h"
#include "client/shell/IHeightListDialog.h"
#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

using namespace plj::ws;

const QString kPrintCaption = QStringLiteral("Wettkampfliste drucken");

struct StepFormat {
    ResultFormat format;
    QString name;      // as the questions call the list
    QString typeName;  // as they call the result type
    QString caption;   // of the "nicht" question
};

// Maps an int result format to its list names; only 3 and 4 have their own cases, so any other
// value gets the collection variant. Callers pass int(ResultFormat) of one of the three step
// formats.
StepFormat stepFormat(int format) {
    switch (format) {
        case 3:
            return {ResultFormat::Heights, QStringLiteral("Höhenliste"), QStringLiteral("Höhe"),
                    QStringLiteral("Höhenliste drucken")};
        case 4:
            return {ResultFormat::TargetPoints, QStringLiteral("Zielweitenliste"),
                    QStringLiteral("Zielpunkte"), QStringLiteral("Weitenliste drucken")};
        default:
            return {ResultFormat::TargetPointCollection, QStringLiteral("Zielweitensammelliste"),
                    QStringLiteral("Zielpunkte sammeln"), QStringLiteral("Weitenliste drucken")};
    }
}

}  // namespace

// Builds one sheet per chosen heat, in the chosen order. Each sheet starts from the protocol heat
// in participants_ with the same number; if several match, the last one wins. With no match, or no
// participants_, the sheet stays default-constructed.
QList<SheetHeat> TDisciplinListForm::sheetHeats(const QList<PrintHeat>& chosen) const {
    QList<SheetHeat> heats;
    for (const PrintHeat& p : chosen) {
        SheetHeat sheet;
        if (participants_) {
            for (const HeatParticipantsType& h : participants_->HeatList) {
                if (h.HeatNo == p.heatNo)
                    sheet = SheetHeat::fromProtocol(h);
            }
        }
        // Set even when no protocol heat matched, so a default sheet still carries its heat
        // number.
        sheet.heatNo = p.heatNo;
        // An empty squad text keeps whatever squad names fromProtocol supplied; otherwise it is
        // replaced by a one-entry list.
        if (!p.squadText.isEmpty())
            sheet.squadNames = QStringList{p.squadText};
        // Place and planned start come only from a heat that has a schedule entry; unscheduled
        // heats keep the protocol values.
        if (p.scheduled) {
            sheet.placeName = p.schedule.placeName;
            sheet.plannedStart = p.schedule.time;
        }
        heats.append(sheet);
    }
    return heats;
}

// heatNo 0 selects every heat of the model, and any other value selects just that heat. An empty
// result means the print was refused or cancelled, and every caller stops on it.
QList<PrintHeat> TDisciplinListForm::heatsToPrint(int heatNo) {
    const ParticipantTreeModel& model = *TreeView1->treeModel();
    const QString empty = ListPrintSelection::emptyReason(model, heatNo);
    if (!empty.isEmpty()) {
        AddException(0, {}, empty, kPrintCaption, this);
        return {};
    }
    bool placeSort = PlaceSortAction->isChecked();
    // Place sorting needs schedule entries. Without them, Yes falls back to heat order and No
    // returns nothing, which ends the print.
    if (placeSort && schedule_.empty()) {
        if (!prompter().askYesNo(
                this, QStringLiteral("Sortiert drucken"),
                QStringLiteral(
                    "Es wurde im Druck-Menu ausgewählt nach Anlagen sortiert zu drucken. "
                    "Es sind für diese Disziplin aber noch keine Zeitplaneinträge "
                    "vorhanden, sodass eine Sortierung nicht möglich ist.\r\nStattdessen "
                    "nach Lauf/Gruppe sortiert drucken?")))
            return {};
        placeSort = false;
    }
    QList<PrintHeat> heats;
    // Heats are collected in the model's heatNumbers() order; that order is what gets printed
    // unless place sorting changes it below.
    for (int heat : model.heatNumbers()) {
        if (heatNo == 0 || heat == heatNo)
            heats.append(ListPrintSelection::heatOf(model, heat, schedule_));
    }
    // Only a whole-discipline print is reordered by place. sortByPlaceAndTime reorders the list
    // itself, and non-empty text means it could not, which aborts the print.
    if (placeSort && heatNo == 0) {
        const QString problem = ListPrintSelection::sortByPlaceAndTime(heats);
        if (!problem.isEmpty()) {
            AddException(0, {},
                         QStringLiteral("Kann nicht an Anlagen sortiert drucken: ") + problem +
                             QStringLiteral("\r\nBitte überprüfen Sie die ggf. Teilnehmer-/"
                                            "Riegeneinteilung und den Zeitplan der Veranstaltung."),
                         kPrintCaption, this);
            return {};
        }
    }
    return heats;
}

// Returns true when there is no discipline or its limit is 0 or below. Otherwise each heat over
// the limit asks whether to continue, and the first No returns false. Example: with a limit of 8
// and 9 entries in heat 3, the question names heat 3.
bool TDisciplinListForm::checkNoOfParticipants(const QList<PrintHeat>& heats) {
    const TDisciplineInfo* d = currentInfo();
    if (d == nullptr || d->maxParticipantsPerHeat <= 0)
        return true;
    for (const PrintHeat& heat : heats) {
        if (TreeView1->treeModel()->entriesOf(heat.heatNo).size() <= d->maxParticipantsPerHeat)
            continue;
        if (!prompter().askYesNo(this, QStringLiteral("Zu viele Teilnehmer"),
                                 QStringLiteral("In Lauf/Gruppe %1 sind mehr Teilnehmer bzw. "
                                                "belegte Bahnen als in den Disziplineinstellungen "
                                                "vorgegeben. Trotzdem Fortfahren?")
                                     .arg(heat.heatNo)))
            return false;
    }
    return true;
}

// The order of checks matters: a loaded discipline and enabled tree, a non-empty list, a heat
// selection, the participant limit, the sheet build, then the print. The lock question appears
// only when printCompetitionLists returns true and promptLock is set. An empty steps list prints
// the normal list.
void TDisciplinListForm::printHeats(int heatNo, const QList<int>& steps, bool promptLock) {
    const TDisciplineInfo* d = currentInfo();
    if (d == nullptr || !TreeView1->isEnabled())
        return;
    // An empty list is reported here, before heatsToPrint runs, so the user gets this specific
    // message.
    if (TreeView1->treeModel()->heatCount() == 0) {
        AddException(0, {}, QStringLiteral("Wettkampfliste ist noch leer"), kPrintCaption, this);
        return;
    }
    const QList<PrintHeat> chosen = heatsToPrint(heatNo);
    if (chosen.isEmpty() || !checkNoOfParticipants(chosen))
        return;
    const QList<SheetHeat> heats = sheetHeats(chosen);
    if (printCompetitionLists(this, *d, heats, listVersion_, SheetEvent::current(), steps) &&
        promptLock)
        promptPartLock();
}

// Nothing is asked when the list is already locked or no discipline id is set; Yes calls
// setLock(true).
void TDisciplinListForm::promptPartLock() {
    if (locked_ || disciplineId_ == 0)
        return;
    if (prompter().askYesNo(
            this, QStringLiteral("Wettkampfliste Sperren?"),
            QStringLiteral(
                "Soll die gedruckte Wettkampfliste nun für die automatische Riegen-Neusortierung "
                "gesperrt werden?\r\nDies wird empfohlen, wenn dies die endgültige Wettkampfliste "
                "ist.\r\nÄnderungen in Riegen werden dabei weiterhin übernommen, aber bestehende "
                "Teilnehmer nicht mehr intelligent neuverteilt.\r\nDer Freigabestatus kann "
                "jederzeit über das Menü wieder geändert werden.")))
        setLock(true);
}

// For the three step formats, Yes prints the step list, No falls through to the normal list, and
// Cancel stops. All other formats go straight to the normal list with the lock question.
void TDisciplinListForm::printCompetitionList(int heatNo) {
    const TDisciplineInfo* d = currentInfo();
    if (d == nullptr || !TreeView1->isEnabled())
        return;
    const ResultFormat format = d->resultFormat;
    if (format == ResultFormat::Heights || format == ResultFormat::TargetPoints ||
        format == ResultFormat::TargetPointCollection) {
        const StepFormat f = stepFormat(int(format));
        const Prompter::Answer answer = prompter().askYesNoCancel(
            this, kPrintCaption,
            QStringLiteral("Ergebnistyp der Disziplin ist \"%1\", soll eine %2 gedruckt werden?"
                           "\r\n(\"Nein\" druckt die normale Liste)")
                .arg(f.typeName, f.name));
        if (answer == Prompter::Answer::Cancel)
            return;
        if (answer == Prompter::Answer::Yes) {
            // Printing happens later, from the dialog's callback in printStepList, so there is
            // nothing more to do here.
            printStepList(heatNo, int(format));
            return;
        }
    }
    printHeats(heatNo, {}, true);
}

// Can be called with a format that differs from the discipline's; that case needs an extra
// confirmation. If the registry has no window for the role, or it is not an IHeightListDialog, the
// print ends without a message.
void TDisciplinListForm::printStepList(int heatNo, int format) {
    const TDisciplineInfo* d = currentInfo();
    if (d == nullptr)
        return;
    const StepFormat f = stepFormat(format);
    if (d->resultFormat != f.format &&
        !prompter().askYesNo(this, f.caption,
                             QStringLiteral("Ergebnistyp der Disziplin ist nicht \"%1\", trotzdem "
                                            "%2 drucken?")
                                 .arg(f.typeName, f.name)))
        return;
    auto* steps = WindowRegistry::instance().as<IHeightListDialog>(roles::PrintHighJumpForm);
    if (steps == nullptr)
        return;
    steps->openForDiscipline(
        disciplineId_, d->fullName, format,
        [this, heatNo](const QList<int>& values) { PrintHighJump(values, heatNo, true); });
}

void TDisciplinListForm::PrintHighJump(const QList<int>& steps, int heatNo, bool flag) {
    printHeats(heatNo, steps, flag);
}

// Differs from printHeats: there is no empty-list or participant-limit check. Only heats found in
// participants_ produce sheets, so other chosen heats, or all of them when participants_ is null,
// are dropped. Squad and schedule data from the selection are not applied.
void TDisciplinListForm::printLapCounts(int heatNo) {
    const TDisciplineInfo* d = currentInfo();
    if (d == nullptr)
        return;
    const QList<PrintHeat> chosen = heatsToPrint(heatNo);
    if (chosen.isEmpty())
        return;
    QList<SheetHeat> heats;
    if (participants_) {
        for (const PrintHeat& p : chosen) {
            for (const HeatParticipantsType& h : participants_->HeatList) {
                if (h.HeatNo == p.heatNo)
                    heats.append(SheetHeat::fromProtocol(h));
            }
        }
    }
    // The last argument is true only for a whole-discipline print.
    printLapCountSheets(this, d, heats, listVersion_, SheetEvent::current(), heatNo == 0);
}

void TDisciplinListForm::updatePrintMenu() {
    const TDisciplineInfo* d = currentInfo();
    // With no discipline loaded, the menu behaves as for Default, so only the plain list action
    // shows.
    const ResultFormat format = d != nullptr ? d->resultFormat : ResultFormat::Default;
    // Each of the five listed formats shows exactly one of the four actions; any other format
    // hides all four.
    PrintListAction->setVisible(format == ResultFormat::Default || format == ResultFormat::Points);
    PrintHeightsAction->setVisible(format == ResultFormat::Heights);
    PrintTargetsAction->setVisible(format == ResultFormat::TargetPoints);
    PrintCollectionAction->setVisible(format == ResultFormat::TargetPointCollection);
}

}  // namespace plj::client
