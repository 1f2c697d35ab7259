#pragma once

#include <QString>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace plj::client {

// Where a print job goes: a printer set up by the user, or a PDF file.
struct PrintDestination {
    std::shared_ptr<QPrinter> printer;  // null for a PDF
    QString pdfPath;
};

// Asks the user where to print: the system print dialog, or "Als PDF speichern". Tests install
// their own and never open the dialog.
class PrintTargetChooser {
public:
    virtual ~PrintTargetChooser();
    // std::nullopt when the user cancels.
    virtual std::optional<PrintDestination> choose(QWidget* parent, const QString& title,
                                                   bool landscape) = 0;
    // The destination when the user is not asked: the default printer, or none.
    virtual std::optional<PrintDestination> defaultDestination(const QString& title,
                                                               bool landscape) = 0;
};

// The chooser in use; the desktop's dialog unless one was installed.
PrintTargetChooser& printTargetChooser();
// Installs chooser (nullptr: back to the desktop's) and returns the previous one.
std::unique_ptr<PrintTargetChooser> setPrintTargetChooser(
    std::unique_ptr<PrintTargetChooser> chooser);

}  // namespace plj::client
