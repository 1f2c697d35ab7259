// The zone tally sheets of the competition list window: for the chosen heats and as blank
// forms.
#include <QMenu>

#include "client/lists/ParticipantTreeModel.h"
#include "client/lists/TDisciplinListForm.h"
#include "client/lists/TParticipantTreeView.h"
#include "client/platform/Prompter.h"
#include "client/printing/PrintSession.h"
#include "client/printing/TallySheetPrint.h"
#include "client/shell/ShellServices.h"

namespace plj::client {

namespace {

using namespace plj::ws;

const QString kTallyCaption = QStringLiteral("Zonenstrichliste drucken");
const QString kBlankCaption = QStringLiteral("Blanko-Zonenstrichlisten drucken");

}  // namespace

// The whole-discipline menu (heatNo 0) gets two entries, one for all heats and one for blank
// forms; a single heat's menu gets just its own entry. heatNo is captured by value for the later
// click.
void TDisciplinListForm::addTallyEntries(QMenu* menu, int heatNo) {
    menu->addAction(heatNo == 0 ? QStringLiteral("Für komplette Disziplin")
                                : QStringLiteral("Zonenstrichlisten"),
                    this, [this, heatNo] { printTallySheets(heatNo); });
    if (heatNo == 0)
        menu->addAction(QStringLiteral("Blankolisten..."), this,
                        [this] { printBlankTallySheets(); });
}

void TDisciplinListForm::printTallySheets(int heatNo) {
    const TDisciplineInfo* d = currentInfo();
    if (d == nullptr) {
        AddException(0, {}, QStringLiteral("Keine Disziplin geladen"), kTallyCaption, this);
        return;
    }
    // Uses the same heat selection and sheet build as the competition list, but without the
    // participant-limit check.
    const QList<PrintHeat> chosen = heatsToPrint(heatNo);
    if (chosen.isEmpty())
        return;
    const QList<SheetHeat> heats = sheetHeats(chosen);
    // The print callback captures by reference, so it works from these local copies rather than
    // through the discipline pointer.
    const TDisciplineInfo discipline = *d;
    const int version = listVersion_;
    runPrint(this, TallySheetPrint::jobTitle(discipline), false, [&](TPrintManager& manager) {
        TallySheetPrint::print(manager, discipline, heats, version, SheetEvent::current());
    });
}

void TDisciplinListForm::printBlankTallySheets() {
    const TDisciplineInfo* d = currentInfo();
    if (d == nullptr) {
        AddException(0, {}, QStringLiteral("Keine Disziplin geladen"), kTallyCaption, this);
        return;
    }
    const TDisciplineInfo discipline = *d;
    // The input is asked for again until it is a positive whole number, and each retry shows the
    // last text typed. Cancel returns without printing. Example: " 3 " trims to 3 and is accepted,
    // while "0" or "abc" shows the error and asks again.
    QString typed = QStringLiteral("1");
    int count = 0;
    for (;;) {
        const std::optional<QString> answer = prompter().inputText(
            this, kBlankCaption, QStringLiteral("Anzahl der Blankovordrucke:"), typed);
        if (!answer)
            return;
        typed = *answer;
        bool ok = false;
        count = answer->trimmed().toInt(&ok);
        if (ok && count > 0)
            break;
        prompter().showMessage(this, kBlankCaption,
                               QStringLiteral("Ungültige Anzahl. Nur positive Zahlen zulässig."),
                               Prompter::Kind::Error);
    }
    // count is always at least 1 here, because the loop exits only on a valid entry.
    runPrint(this, TallySheetPrint::jobTitle(discipline), false, [&](TPrintManager& manager) {
        TallySheetPrint::printBlank(manager, discipline, count, SheetEvent::current());
    });
}

}  // namespace plj::client
