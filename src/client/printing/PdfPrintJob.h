#pragma once

#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <memory>

#include "client/printing/PainterCanvas.h"
#include "client/printing/PrintJob.h"

namespace plj::client {

// A print job into a PDF file, A4 with 5 mm margins. The file appears only when the job ends
// without error; until then it is written aside and an earlier file stays untouched.
class PdfPrintJob final : public PrintJob {
public:
    static constexpr int kMarginMm = 5;

    // Null with a message for the user when the file cannot be written.
    static std::unique_ptr<PdfPrintJob> create(const QString& path, const QString& title,
                                               bool landscape, QString* error);
    ~PdfPrintJob() override;

    PrintCanvas& canvas() override { return *canvas_; }
    bool finish(QString* error) override;
    void abort() override;
    QString outputFile() const override { return path_; }

private:
    explicit PdfPrintJob(const QString& path);

    QString path_;
    QSaveFile file_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<PainterCanvas> canvas_;
};

}  // namespace plj::client
