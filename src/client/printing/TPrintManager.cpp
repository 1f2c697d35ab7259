/*
 * Builds a print job page by page: the content is asked for chunks that fit between header and
 * footer, and each chunk is drawn with the header and footer around it. The setters replace null
 * with a TDummyPrintObject and reset the cached page count to -1, so the next getNoOfPages()
 * counts again. render() counts first and then resets the content's splitting again, because
 * counting uses up the chunks. finish() ends the job once and keeps that result; abort() marks the
 * job as finished with a failure, so a later finish() returns false.
 */
#include "client/printing/TPrintManager.h"

#include "client/printing/TDummyPrintObject.h"

namespace plj::client {

TPrintManager::TPrintManager(std::unique_ptr<PrintJob> job, const QString& title)
    : job_(std::move(job)), canvas_(&job_->canvas()), title_(title) {
    init();
}

TPrintManager::TPrintManager(PrintCanvas& canvas, const QString& title)
    : canvas_(&canvas), title_(title) {
    init();
}

TPrintManager::~TPrintManager() {
    finish();
}

void TPrintManager::init() {
    // The canvas is already in 0.1 mm with its origin at the printable area's corner.
    pageWidth_ = canvas_->pageWidth();
    pageHeight_ = canvas_->pageHeight();
    printTime_ = QDateTime::currentDateTime();
    setPageHeader(nullptr);
    setContent(nullptr);
    setPageFooter(nullptr);
}

void TPrintManager::setPageHeader(std::shared_ptr<IPLPrintObject> header) {
    // Null becomes a TDummyPrintObject so render() and getAvailableContentHeight() can call
    // header_ without checks; the count is reset because the header's height changes the room left
    // for content.
    header_ = header ? std::move(header) : std::make_shared<TDummyPrintObject>();
    header_->setPrintcontext(this);
    noOfPages_ = -1;
}

void TPrintManager::setContent(std::shared_ptr<IPLPrintSplitableContent> content) {
    content_ = content ? std::move(content) : std::make_shared<TDummyPrintObject>();
    content_->setPrintcontext(this);
    noOfPages_ = -1;
}

void TPrintManager::setPageFooter(std::shared_ptr<IPLPrintObject> footer) {
    footer_ = footer ? std::move(footer) : std::make_shared<TDummyPrintObject>();
    footer_->setPrintcontext(this);
    noOfPages_ = -1;
}

void TPrintManager::setHeaderSpacing(int spacing) {
    headerSpacing_ = spacing;
    noOfPages_ = -1;
}

void TPrintManager::setFooterSpacing(int spacing) {
    footerSpacing_ = spacing;
    noOfPages_ = -1;
}

int TPrintManager::getAvailableContentHeight() {
    // Both spacings are taken off, but only headerSpacing_ moves the chunk when drawing. For a
    // page height of 2770, a header of 200, a header spacing of 50, a footer of 100 and a footer
    // spacing of 20, each chunk gets 2400.
    return pageHeight_ - header_->getHeight() - headerSpacing_ - footer_->getHeight() -
           footerSpacing_;
}

int TPrintManager::getNoOfPages(bool forceRecount) {
    if (noOfPages_ >= 0 && !forceRecount)
        return noOfPages_;
    // Counting walks through the content's chunks, so the splitting is reset first; without it a
    // recount would start where the last split stopped.
    content_->resetSplitting();
    int pages = 0;
    while (content_->getChunk(getAvailableContentHeight()))
        ++pages;
    noOfPages_ = pages;
    return pages;
}

void TPrintManager::render() {
    // The forced recount picks up any content set since the last count; if there is no chunk at
    // all, nothing is drawn, not even a header.
    if (getNoOfPages(true) == 0)
        return;
    content_->resetSplitting();
    currentPage_ = 0;
    while (std::shared_ptr<IPLPrintObject> chunk =
               content_->getChunk(getAvailableContentHeight())) {
        // pagesPrinted_ covers the whole job, so only the first page of the job skips newPage(); a
        // later content still starts on a new page while currentPage_ restarts at 1.
        if (pagesPrinted_ > 0)
            canvas_->newPage();
        ++pagesPrinted_;
        ++currentPage_;
        chunk->setPrintcontext(this);
        const int headerHeight = header_->getHeight();
        // The chunk sits below the header and its spacing. The footer is placed at originY_ +
        // footerHeight - pageHeight_, so its top is one footer height above the bottom of the
        // page.
        chunk->renderToPage(originX_, originY_ - headerHeight - headerSpacing_, chunk.get(),
                            *canvas_, pageWidth_);
        header_->renderToPage(originX_, originY_, chunk.get(), *canvas_, pageWidth_);
        footer_->renderToPage(originX_, originY_ + footer_->getHeight() - pageHeight_, chunk.get(),
                              *canvas_, pageWidth_);
    }
}

void TPrintManager::abort() {
    // A second abort, or an abort after finish(), does nothing, and the first result stays. The
    // job is aborted only when this manager owns one.
    if (finished_)
        return;
    finished_ = true;
    finishResult_ = false;
    finishError_ = QStringLiteral("Der Druckauftrag wurde abgebrochen.");
    if (job_)
        job_->abort();
}

bool TPrintManager::finish(QString* error) {
    // Only the first call asks the job; on a borrowed canvas finishResult_ stays true. The
    // destructor calls this, so a job that was never finished is still ended.
    if (!finished_) {
        finished_ = true;
        if (job_)
            finishResult_ = job_->finish(&finishError_);
    }
    if (error)
        *error = finishError_;
    return finishResult_;
}

}  // namespace plj::client
