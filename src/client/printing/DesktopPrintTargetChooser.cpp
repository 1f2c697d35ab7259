/*
 * Lets the user pick where a print job goes. choose shows a modal window with printer, PDF and
 * cancel buttons and records in a local flag which button closed it. It then either asks the
 * Prompter for a PDF path or opens the system print dialog on a new high-resolution printer. Each
 * destination built here holds either a printer or a file path. defaultDestination skips all
 * dialogs and uses the system default printer when there is one.
 */
#include "client/printing/DesktopPrintTargetChooser.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "client/platform/Prompter.h"

namespace plj::client {
namespace {

// Each call makes a new printer; the shared pointer keeps it alive inside the returned
// PrintDestination after choose has returned.
std::shared_ptr<QPrinter> printerFor(const QString& title, bool landscape) {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(title);
    printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return printer;
}

std::optional<PrintDestination> askPdf(QWidget* parent, const QString& title) {
    Prompter::FileRequest request;
    request.caption = QStringLiteral("Als PDF speichern");
    request.directory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString name = title;
    // Characters that Windows forbids in file names become underscores, so a title "Lauf 1/2"
    // suggests "Lauf 1_2.pdf".
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    request.fileName = name + QStringLiteral(".pdf");
    request.filter = QStringLiteral("PDF-Dateien (*.pdf)");
    request.defaultSuffix = QStringLiteral("pdf");
    const std::optional<QString> path = prompter().saveFile(parent, request);
    if (!path)
        return std::nullopt;
    return PrintDestination{nullptr, *path};
}

}  // namespace

std::optional<PrintDestination> DesktopPrintTargetChooser::choose(QWidget* parent,
                                                                  const QString& title,
                                                                  bool landscape) {
    QDialog choice(parent);
    choice.setWindowTitle(QStringLiteral("Drucken"));
    auto* layout = new QVBoxLayout(&choice);
    // Without an installed printer the printer button is disabled and the label says so, but the
    // PDF button still works.
    const bool printers = !QPrinterInfo::availablePrinterNames().isEmpty();
    layout->addWidget(
        new QLabel(printers ? QStringLiteral("Wohin soll \"%1\" gedruckt werden?").arg(title)
                            : QStringLiteral("Es ist kein Drucker eingerichtet."),
                   &choice));
    auto* buttons = new QDialogButtonBox(&choice);
    QPushButton* print =
        buttons->addButton(QStringLiteral("Drucker..."), QDialogButtonBox::AcceptRole);
    print->setEnabled(printers);
    QPushButton* pdf =
        buttons->addButton(QStringLiteral("Als PDF speichern"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    // picked stays Cancel unless one of the two clicked handlers ran; Abbrechen or closing the
    // window leaves it unchanged.
    enum { Cancel, Printer, Pdf } picked = Cancel;
    QObject::connect(print, &QPushButton::clicked, &choice, [&] {
        picked = Printer;
        choice.accept();
    });
    QObject::connect(pdf, &QPushButton::clicked, &choice, [&] {
        picked = Pdf;
        choice.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &choice, &QDialog::reject);
    choice.exec();

    if (picked == Pdf)
        return askPdf(parent, title);
    if (picked != Printer)
        return std::nullopt;
    std::shared_ptr<QPrinter> printer = printerFor(title, landscape);
    QPrintDialog dialog(printer.get(), parent);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // If the print dialog was set to PDF output with a file name, the result is a file destination
    // like the PDF button's, without a printer.
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
        return PrintDestination{nullptr, printer->outputFileName()};
    return PrintDestination{printer, {}};
}

std::optional<PrintDestination> DesktopPrintTargetChooser::defaultDestination(const QString& title,
                                                                              bool landscape) {
    // With no default printer there is no destination at all, rather than a printer that has
    // nowhere to print.
    if (QPrinterInfo::defaultPrinter().isNull())
        return std::nullopt;
    return PrintDestination{printerFor(title, landscape), {}};
}

}  // namespace plj::client
