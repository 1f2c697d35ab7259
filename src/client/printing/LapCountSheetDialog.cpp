/*
 * Collects lap count sheet settings in a modal form and checks them against the discipline. ask
 * shows the dialog, reads settings() and runs check. When the participants per sheet do not fit,
 * it warns and shows the same dialog again with the entered values kept, until they fit or the
 * user cancels. setSettings fills the boxes from earlier settings.
 */
#include "client/printing/LapCountSheetDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include "client/platform/Prompter.h"
#include "client/shell/Language.h"

namespace plj::client {

LapCountSheetDialog::LapCountSheetDialog(bool allHeats, QWidget* parent)
    : QDialog(parent),
      perSheet_(new QSpinBox(this)),
      points_(new QSpinBox(this)),
      blank_(new QCheckBox(QStringLiteral("Blanko Vordrucke"), this)),
      blankCount_(new QSpinBox(this)) {
    setWindowTitle(QStringLiteral("Rundenzählblätter Einstellungen"));
    // The spin box ranges bound what settings() can return: 1 or 2 per sheet, 1 to 9999 points, 1
    // to 99 blank forms.
    perSheet_->setRange(1, 2);
    perSheet_->setValue(1);
    points_->setRange(1, 9999);
    points_->setValue(8);
    blankCount_->setRange(1, 99);
    blankCount_->setValue(1);
    // The count can be edited only while the blank check box is ticked; the connection below keeps
    // the two in step.
    blankCount_->setEnabled(false);
    connect(blank_, &QCheckBox::toggled, blankCount_, &QSpinBox::setEnabled);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Anzahl Teilnehmer pro Blatt: "), perSheet_);
    form->addRow(QStringLiteral("Punkte pro Runde: "), points_);
    form->addRow(blank_, blankCount_);
    // Hidden when only one heat is printed; settings() then reports no blank sheets, whatever the
    // boxes hold.
    blank_->setVisible(allHeats);
    blankCount_->setVisible(allHeats);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

LapCountSheetPrint::Settings LapCountSheetDialog::settings() const {
    LapCountSheetPrint::Settings settings;
    settings.participantsPerSheet = perSheet_->value();
    settings.pointsPerLap = points_->value();
    // Blank forms only where they are offered (printing all heats).
    if (!blank_->isHidden() && blank_->isChecked())
        settings.blankSheets = blankCount_->value();
    return settings;
}

void LapCountSheetDialog::setSettings(const LapCountSheetPrint::Settings& settings) {
    perSheet_->setValue(settings.participantsPerSheet);
    points_->setValue(settings.pointsPerLap);
    // A count of 0 only unticks the box and leaves the count box at its previous value, since 0 is
    // below that box's range.
    blank_->setChecked(settings.blankSheets > 0);
    if (settings.blankSheets > 0)
        blankCount_->setValue(settings.blankSheets);
}

bool LapCountSheetDialog::check(QWidget* parent, const TDisciplineInfo& discipline,
                                const LapCountSheetPrint::Settings& settings) {
    // LapCountSheetPrint::fitsOnSheet decides whether the count fits; this method only adds the
    // warning.
    if (LapCountSheetPrint::fitsOnSheet(discipline, settings.participantsPerSheet))
        return true;
    prompter().showMessage(parent, QStringLiteral("Rundenzählblätter erstellen"),
                           replaceLanguageString(QStringLiteral(
                               "Diese Disziplin hat mehr als 2 Versuche, daher ist maximal für "
                               "ein%lcAth_akk_adjsuff% %lcAth_akk% pro Blatt ausreichend Platz.")),
                           Prompter::Kind::Warning);
    return false;
}

std::optional<LapCountSheetPrint::Settings> LapCountSheetDialog::ask(
    QWidget* parent, const TDisciplineInfo* discipline, bool allHeats) {
    if (!discipline) {
        prompter().showMessage(parent, QStringLiteral("Rundenzählblätter drucken"),
                               QStringLiteral("Keine Disziplin geladen"), Prompter::Kind::Error);
        return std::nullopt;
    }
    LapCountSheetDialog dialog(allHeats, parent);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        const LapCountSheetPrint::Settings settings = dialog.settings();
        if (check(parent, *discipline, settings))
            return settings;
    }
}

}  // namespace plj::client
