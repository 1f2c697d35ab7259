#pragma once

#include <QDateTime>
#include <QString>
#include <algorithm>
#include <memory>

#include "client/printing/IPLPrintObject.h"
#include "client/printing/IPLPrintSplitableContent.h"
#include "client/printing/PrintCanvas.h"
#include "client/printing/PrintJob.h"

namespace plj::client {

// One print job: composes every page from the page header, one block of the content and the
// page footer, cuts the content into pages and numbers them. Several contents may be rendered
// one after the other into the same job (one heat after the other); each starts on a new page
// with its own page numbering.
class TPrintManager {
public:
    // A job that owns its device; finish() or the destructor ends it.
    TPrintManager(std::unique_ptr<PrintJob> job, const QString& title);
    // Rendering onto a canvas owned elsewhere (tests, previews).
    TPrintManager(PrintCanvas& canvas, const QString& title);
    ~TPrintManager();
    TPrintManager(const TPrintManager&) = delete;
    TPrintManager& operator=(const TPrintManager&) = delete;

    // Each takes an object or null (a stand-in without output) and invalidates the page count.
    void setPageHeader(std::shared_ptr<IPLPrintObject> header);
    void setContent(std::shared_ptr<IPLPrintSplitableContent> content);
    void setPageFooter(std::shared_ptr<IPLPrintObject> footer);
    void setHeaderSpacing(int spacing);
    void setFooterSpacing(int spacing);

    int getAvailableContentHeight();
    // The number of pages of the current content; cached unless forced.
    int getNoOfPages(bool forceRecount = false);
    // The count render() made before its first page (0 before any count).
    int countedPages() const { return std::max(0, noOfPages_); }
    // Prints every page of the current content.
    void render();
    // Ends the job; false with a message when the output was lost. Later calls return the
    // first result.
    bool finish(QString* error = nullptr);
    // Drops the job after a failure while drawing; finish() then reports that nothing was
    // printed.
    void abort();

    PrintCanvas& canvas() { return *canvas_; }
    // The file the job writes (a PDF), empty for a printer.
    QString outputFile() const { return job_ ? job_->outputFile() : QString(); }
    const QString& title() const { return title_; }
    int pageWidth() const { return pageWidth_; }
    int pageHeight() const { return pageHeight_; }
    int originX() const { return originX_; }
    int originY() const { return originY_; }
    int currentPage() const { return currentPage_; }
    // Pages started in the whole job.
    int pagesPrinted() const { return pagesPrinted_; }
    bool pageNumbering() const { return pageNumbering_; }
    void setPageNumbering(bool on) { pageNumbering_ = on; }
    const PrintFont& baseFont() const { return baseFont_; }
    void setBaseFont(const PrintFont& font) { baseFont_ = font; }
    // The time printed on the pages; the job's start unless set.
    const QDateTime& printTime() const { return printTime_; }
    void setPrintTime(const QDateTime& time) { printTime_ = time; }

private:
    void init();

    std::unique_ptr<PrintJob> job_;
    PrintCanvas* canvas_ = nullptr;
    QString title_;
    std::shared_ptr<IPLPrintObject> header_;
    std::shared_ptr<IPLPrintSplitableContent> content_;
    std::shared_ptr<IPLPrintObject> footer_;
    int headerSpacing_ = 0;
    int footerSpacing_ = 0;
    int noOfPages_ = -1;
    int currentPage_ = 0;
    int pagesPrinted_ = 0;
    bool pageNumbering_ = true;
    PrintFont baseFont_{QStringLiteral("Verdana"), 60, false};
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    int originX_ = 0;
    int originY_ = 0;
    QDateTime printTime_;
    bool finished_ = false;
    bool finishResult_ = true;
    QString finishError_;
};

}  // namespace plj::client
