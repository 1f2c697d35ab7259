#pragma once

#include <QList>
#include <memory>
#include <optional>

#include "client/results/ResultEntryTarget.h"
#include "client/results/ResultStoreQueue.h"
#include "client/results/TResultCache.h"
#include "client/shell/IResultEntry.h"
#include "client/shell/TPLJForm.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;

class QHBoxLayout;

namespace plj::client {

class ComparisonVersionBox;
class DeferredBarcode;
class ResultGridDelegate;
class ResultGridModel;
class TCommResponse;
class TCommunicationThread;
struct TResultResponse;

// "Leistungen erfassen": results are typed into a grid, one discipline and one heat at a time.
// The grid is a TResultCache shown through ResultGridModel; every committed cell is stored with
// setResult, one store after the other, and marked by its state until the server confirmed it.
// Scanned competition-list barcodes ("L") open their discipline and heat here, scanned tally
// barcodes ("T") their participant.
class TResultDialog : public TPLJForm, public IResultEntry {
    Q_OBJECT
public:
    explicit TResultDialog(QWidget* parent = nullptr);
    ~TResultDialog() override;

    void reloadData() override;
    bool checkItemChanged(const QString& part) override;
    void unload() override;

    // An id or barcode of 0 only shows the window. The version marks rows changed since it.
    void showAndLoadDisciplin(int disciplineId, int heat, int row,
                              std::optional<int> version) override;
    void showAndLoadBarcodeDisciplin(int barcode, int heat, int row,
                                     std::optional<int> version) override;
    void goToAthlete(int disciplineId, int athleteId, bool openRankCapture, bool show,
                     std::optional<int> version, bool offerToAdd, int attempt) override;
    void goToBarcodeAthlete(int disciplineBarcode, int athleteBarcode, bool show,
                            std::optional<int> version, int attempt) override;
    void goToTeam(int disciplineId, int teamId, bool openRankCapture, bool show,
                  std::optional<int> version, int attempt) override;
    void reloadFromBibRanking() override;
    // Acts on a competition-list ("L...") or tally ("T...") barcode text; false for others.
    bool acceptsBarcode(const QString& text);

    // "Protokoll für Lauf/Gruppe drucken (Strg+P)": reloads and prints the heat's protocol.
    void printProtocol();
    // "Rangfolge erfassen": opens the finish-order capture for the discipline.
    void captureRanking();
    // The popup's "Warnmeldung anzeigen" for the current cell.
    void showCellStatus();
    void removeCurrentParticipant();
    void addOtherWindowButtons(QHBoxLayout* buttons);
    void addHistoryActions();

    ComparisonVersionBox* comparisonBox() const { return comparison_; }
    QPushButton* rankButton() const { return RankButton; }
    QAction* tallyAction() const { return tallyAction_; }
    QMenu* popupMenu() const { return PopupMenu1; }
    // Refreshes the enabled state of the popup's entries for the current cell.
    void updatePopup();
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
    void goTo(int kind, int disciplineId, int disciplineBarcode, const ResultEntryTarget& target,
              bool openRankCapture, bool show, std::optional<int> version, bool offerToAdd,
              int attempt);
    void placeTarget(const TResultResponse& answer, int& heat);
    void printLoaded(const TResultResponse& answer);
    void openTally();
    void updateActions();
    int currentAttempt() const;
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
    void decodeBarcode(const QString& text);
    void cacheChanged(int row, int attemptIndex);

    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QTableView* grid_;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    ComparisonVersionBox* comparison_;
    QPushButton* RankButton;
    QPushButton* TallyButton;
    QPushButton* PrintButton;
    QList<QPushButton*> otherWindowButtons_;
    QAction* tallyAction_;
    QMenu* PopupMenu1;
    QAction* removeAction_;
    QAction* statusAction_;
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
    ResultEntryTarget target_;  // used once by the next load
    int targetAttempt_ = 1;
    bool offerToAdd_ = false;
    bool openRankCapture_ = false;
    int pending_ = 0;
    quint32 storeRequest_ = 0;  // the store in flight
    bool filling_ = false;
};

}  // namespace plj::client
