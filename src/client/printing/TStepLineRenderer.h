#pragma once

#include "client/printing/TDisciplineLineRenderer.h"
#include "client/results/ResultFormat.h"

namespace plj::client {

// A height or target list: one narrow column per listed height or distance and a summary
// column, instead of attempt boxes. The position column is hidden.
class TStepLineRenderer final : public TDisciplineLineRenderer {
public:
    static constexpr int kStepWidth = 72;
    static constexpr int kSummaryWidth = 200;
    static constexpr int kHeaderFontHeight = 25;

    TStepLineRenderer(bool team, ResultFormat format, QList<int> values);

    QList<int> getPreferredColWidths(int rowHeight, PrintCanvas& canvas, bool bold,
                                     const QStringList& cells) override;
    // The three lines of the summary column's caption.
    static QStringList summaryCaption(ResultFormat format);

protected:
    QList<int> extraColumnWidths() const override;
    void renderExtraBody(int x, int y, const QList<int>& colWidths, PrintCanvas& canvas,
                         int rowHeight) override;
    void renderExtraHeader(int x, int y, const QList<int>& colWidths, const QStringList& cells,
                           PrintCanvas& canvas, int rowHeight) override;

private:
    void stepLines(int x, int y, const QList<int>& colWidths, PrintCanvas& canvas, int rowHeight);
    void centred(PrintCanvas& canvas, int left, int width, int y, const QString& text);

    ResultFormat format_;
    QList<int> values_;
};

}  // namespace plj::client
