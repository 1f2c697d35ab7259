#pragma once

#include <memory>
#include <optional>

#include "client/results/ResultStoreQueue.h"
#include "client/results/TResultCache.h"
#include "client/shell/TPLJForm.h"

class QComboBox;
class QLabel;
class QTableView;

namespace plj::client {

class DeferredBarcode;
class ResultGridDelegate;
class ResultGridModel;
class TCommResponse;
class TCommunicationThread;
struct TResultResponse;

// "Leistungen erfassen": results are typed into a grid, one discipline and one heat at a time.
// The grid is a TResultCache shown through ResultGridModel; every committed cell is stored with
// setResult, one store after the other, and marked by its state until the server confirmed it.
// Scanned competition-list barcodes ("L") open their discipline and heat here.
class TResultDialog : public TPLJForm {
    Q_OBJECT
public:
    explicit TResultDialog(QWidget* parent = nullptr);
    ~TResultDialog() override;

    void reloadData() override;
    bool checkItemChanged(const QString& part) override;
    void unload() override;

    // An id or barcode of 0 only shows the window. The version marks rows changed since it.
    void showAndLoadDisciplin(int disciplineId, int heat, int row, std::optional<int> version);
    void showAndLoadBarcodeDisciplin(int barcode, int heat, int row, std::optional<int> version);
    // Acts on a competition-list barcode text ("L..."); false for any other text.
    bool acceptsBarcode(const QString& text);

    QComboBox* disciplineBox() const { return ComboBox1; }
    QComboBox* heatBox() const { return ComboBox2; }
    QTableView* grid() const { return grid_; }
    QLabel* stateLabel() const { return Label5; }
    const TResultCache* cache() const { return cache_.get(); }
    int currentDiscipline() const { return disciplineId_; }
    int currentHeat() const { return heat_; }
    // Requests sent and not yet answered (loads and stores).
    int pendingRequests() const { return pending_; }

private:
    void sendLoad(int kind, int athleteId = 0);
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);
    void loaded(TResultResponse& answer);
    void stored(const TResultResponse* answer, const QString& error, int exceptionId);
    void commitCell(int row, int column, const QString& text, int key);
    void sendStore(const ResultStore& store);
    void moveCursor(int row, int column, int key);
    void fillDisciplineBox(const TResultResponse& answer);
    void fillHeatBox(const TDisciplineInfo& info);
    void chooseHeat(int heat);
    void disciplineChosen(int index);
    void showGridState();
    void decodeListBarcode(const QString& text);
    void cacheChanged(int row, int attemptIndex);

    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QTableView* grid_;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    TCommunicationThread* CommunicationThread1;
    ResultGridModel* model_;
    ResultGridDelegate* delegate_;
    DeferredBarcode* listBarcode_;

    std::unique_ptr<TResultCache> cache_;
    std::optional<TDisciplineInfo> info_;
    ResultStoreQueue stores_;
    int disciplineId_ = 0;
    int disciplineBarcode_ = 0;
    int heat_ = 0;
    int targetRow_ = 0;
    std::optional<int> comparison_;
    int pending_ = 0;
    quint32 storeRequest_ = 0;  // the store in flight
    bool filling_ = false;
};

}  // namespace plj::client
