/*
 * Writes a print job into a PDF file through a QSaveFile. create opens the save file, attaches a
 * QPdfWriter with an A4 layout and starts a PainterCanvas on it. finish ends painting and commits
 * the file only when both painting and writing succeeded. abort and the destructor leave the file
 * uncommitted, so the target path is replaced only on success.
 */
#include "client/printing/PdfPrintJob.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>

namespace plj::client {

PdfPrintJob::PdfPrintJob(const QString& path) : path_(path), file_(path) {}

PdfPrintJob::~PdfPrintJob() {
    // Without finish() the job was abandoned: the painter ends, the file is not committed.
    canvas_.reset();
}

std::unique_ptr<PdfPrintJob> PdfPrintJob::create(const QString& path, const QString& title,
                                                 bool landscape, QString* error) {
    std::unique_ptr<PdfPrintJob> job(new PdfPrintJob(path));
    // An open failure reports the native path together with Qt's error text.
    if (!job->file_.open(QIODevice::WriteOnly)) {
        if (error) {
            *error = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                         .arg(QDir::toNativeSeparators(path), job->file_.errorString());
        }
        return nullptr;
    }
    job->writer_ = std::make_unique<QPdfWriter>(&job->file_);
    job->writer_->setTitle(title);
    job->writer_->setCreator(QStringLiteral("PelloraRorare"));
    job->writer_->setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    // When the painter cannot start on the writer, null is returned and the job is destroyed with
    // its save file uncommitted.
    job->canvas_ = std::make_unique<PainterCanvas>(*job->writer_);
    if (!job->canvas_->active()) {
        if (error)
            *error = QStringLiteral("Der PDF-Druck konnte nicht gestartet werden.");
        return nullptr;
    }
    return job;
}

// Painting ends first; cancelWriting then makes sure the partial output never replaces the target
// file.
void PdfPrintJob::abort() {
    canvas_->end();
    file_.cancelWriting();
}

bool PdfPrintJob::finish(QString* error) {
    const bool painted = canvas_->end();
    // Checks both the painter's result and the file's error state before committing; either
    // failure cancels, so an earlier file at path_ stays.
    if (!painted || file_.error() != QFileDevice::NoError) {
        if (error) {
            *error = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2")
                         .arg(QDir::toNativeSeparators(path_), file_.errorString());
        }
        file_.cancelWriting();
        return false;
    }
    // commit moves the written data into place; on failure the message includes Qt's error text.
    if (!file_.commit()) {
        if (error) {
            *error = QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: %2")
                         .arg(QDir::toNativeSeparators(path_), file_.errorString());
        }
        return false;
    }
    return true;
}

}  // namespace plj::client
