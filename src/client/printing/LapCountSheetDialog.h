#pragma once

#include <QDialog>
#include <optional>

#include "client/printing/LapCountSheetPrint.h"

class QCheckBox;
class QSpinBox;

namespace plj::client {

// "Rundenzählblätter Einstellungen": participants per sheet, points per lap and, when all
// heats are printed, a number of blank forms.
class LapCountSheetDialog : public QDialog {
    Q_OBJECT
public:
    LapCountSheetDialog(bool allHeats, QWidget* parent = nullptr);

    LapCountSheetPrint::Settings settings() const;
    void setSettings(const LapCountSheetPrint::Settings& settings);

    // Asks until the settings fit the discipline; std::nullopt when cancelled or when there
    // is no discipline (discipline null, told to the user).
    static std::optional<LapCountSheetPrint::Settings> ask(QWidget* parent,
                                                           const TDisciplineInfo* discipline,
                                                           bool allHeats);
    // False, told to the user, when the settings do not fit the discipline.
    static bool check(QWidget* parent, const TDisciplineInfo& discipline,
                      const LapCountSheetPrint::Settings& settings);

    QSpinBox* perSheetBox() const { return perSheet_; }
    QSpinBox* pointsBox() const { return points_; }
    QCheckBox* blankCheck() const { return blank_; }
    QSpinBox* blankCountBox() const { return blankCount_; }

private:
    QSpinBox* perSheet_;
    QSpinBox* points_;
    QCheckBox* blank_;
    QSpinBox* blankCount_;
};

}  // namespace plj::client
