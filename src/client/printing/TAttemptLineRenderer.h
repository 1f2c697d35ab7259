/*
 * Competition list renderer for disciplines with attempts. The base class writes position, bibs,
 * names and team; this class appends attempts_ empty boxes, each kAttemptWidth wide, and draws
 * their borders and labels.
 */
#pragma once

#include "client/printing/TDisciplineLineRenderer.h"

namespace plj::client {

// A competition list with one empty box per attempt.
class TAttemptLineRenderer final : public TDisciplineLineRenderer {
public:
    static constexpr int kAttemptWidth = 240;

    TAttemptLineRenderer(bool team, int attempts)
        : TDisciplineLineRenderer(team), attempts_(attempts) {}

protected:
    QList<int> extraColumnWidths() const override;
    void renderExtraBody(int x, int y, const QList<int>& colWidths, PrintCanvas& canvas,
                         int rowHeight) override;
    void renderExtraHeader(int x, int y, const QList<int>& colWidths, const QStringList& cells,
                           PrintCanvas& canvas, int rowHeight) override;

private:
    int attempts_;
};

}  // namespace plj::client
