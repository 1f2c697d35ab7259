#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace plj::client {

// The result history as result entry reaches it through the window registry (role
// ResultCellHistoryForm). A cell is a discipline's attempt of a participant, or of a bib when
// the discipline's results are held by bibs (then bib is not 0).
class IResultHistory {
public:
    virtual ~IResultHistory() = default;

    // Shows the changes of the cell in a small window; title names the cell.
    virtual void showCellHistory(int disciplineId, int participantId, int bib, int attempt,
                                 const QString& title) = 0;
    // Puts back the value before the cell's newest change, after asking. done(true) runs once
    // the server holds the earlier value again; done(false) when nothing changed.
    virtual void undoLastChange(QWidget* parent, int disciplineId, int participantId, int bib,
                                int attempt, std::function<void(bool)> done) = 0;
};

}  // namespace plj::client
