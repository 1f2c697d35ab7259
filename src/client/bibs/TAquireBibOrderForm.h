#pragma once

#include <memory>

#include "client/bibs/BibRankList.h"
#include "client/shell/IBibOrderCapture.h"
#include "client/shell/TPLJForm.h"

class QLabel;
class QTableWidget;

namespace plj::client {

class TCommResponse;
class TCommunicationThread;
struct TAqBibOrderResponse;

// "Rangfolge erfassen": the finish order of one attempt of a rank discipline, typed place by
// place as bibs. Several bibs on one place are a tie: they share the rank and the next place
// is counted on past them. Each place is stored on its own (old bibs cleared, new bibs
// ranked); ranks can be shifted to insert or delete a place.
class TAquireBibOrderForm : public TPLJForm, public IBibOrderCapture {
    Q_OBJECT
public:
    explicit TAquireBibOrderForm(QWidget* parent = nullptr);

    void showDialog(int disciplineId, int attempt) override;
    void reloadData() override;
    void unload() override;

    // Stores the bibs typed into a row of the grid (what Enter in the bib column does).
    void storeRow(int row);
    // The two entries of the row's context menu: a place inserted above it, or its place
    // deleted and the following ranks moved forward.
    void insertAbove(int row);
    void deleteRank(int row);

    QTableWidget* grid() const { return StringGrid1; }
    QLabel* caption() const { return Label1; }
    const BibRankList& ranks() const { return ranks_; }
    int pendingRequests() const { return pending_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void send(int kind, int rank = 0, int offset = 0);
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);
    void loaded(const TAqBibOrderResponse& answer);
    void stored(const TAqBibOrderResponse& answer);
    void shift(int row, int startRank, int offset);
    void render();
    void renderRow(int row);
    void refreshOthers();
    void contextMenu(const QPoint& pos);

    QLabel* Label1;
    QTableWidget* StringGrid1;
    TCommunicationThread* CommunicationThread1;
    BibRankList ranks_;
    int disciplineId_ = 0;
    int attempt_ = 1;
    bool team_ = false;
    int rememberedRow_ = -1;
    int pending_ = 0;
    bool rendering_ = false;
};

}  // namespace plj::client
