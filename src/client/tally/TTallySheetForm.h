#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <limits>
#include <memory>
#include <optional>

#include "client/results/DisciplineInfo.h"
#include "client/shell/ITallySheet.h"
#include "client/shell/TPLJForm.h"
#include "client/tally/TallyParticipants.h"
#include "protocol/types/ResultTypes.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace plj::client {

class DeferredBarcode;
class TCommResponse;
class TCommunicationThread;
struct TTallySheetResponse;

// "Strichlistenerfassung": the counts per zone of one participant's attempt in a points
// discipline, typed from the judge's tally sheet; their total is stored as the attempt's
// result and the counts with it. Opened from result entry, or by scanning the sheet's "T"
// barcode; prints the capture protocol.
class TTallySheetForm : public TPLJForm, public ITallySheet {
    Q_OBJECT
public:
    static constexpr int kUnknownVersion = std::numeric_limits<int>::max();

    explicit TTallySheetForm(QWidget* parent = nullptr);
    ~TTallySheetForm() override;

    void ShowTallyDialog(int disciplineId, int participantId, int attempt) override;
    void ShowTallyBarcodeDialog(int disciplineBarcode, int participantBarcode, int version,
                                int attempt) override;
    void reloadData() override;
    void unload() override;
    bool checkItemChanged(const QString& part) override;

    // The counts as typed, zone 1 first.
    QStringList counts() const;
    // Loads a stored tally text into the grid as the unchanged state.
    void setTallyList(const QString& text);
    // Recomputes and shows the total; minus the first bad zone when a count is invalid.
    int refreshTotalSum();
    // What Enter in the grid does: next row, or on the last row the question to store.
    void enterPressed();
    // "Ergebnis übernehmen".
    void storeResult();
    // "Protokoll für Strichliste (Strg+P)".
    void printProtocol();
    // A scanned or typed text; true when it is a tally barcode this window takes.
    bool acceptsBarcode(const QString& text);

    QTableWidget* grid() const { return Grid; }
    QComboBox* attemptBox() const { return AttemptBox; }
    QComboBox* participantBox() const { return ParticipantBox; }
    QLabel* disciplineLabel() const { return DisciplineLabel; }
    QLabel* totalLabel() const { return TotalLabel; }
    QPushButton* storeButton() const { return StoreButton; }
    QAction* protocolAction() const { return ProtocolAction; }
    int pendingRequests() const { return pending_; }
    int disciplineId() const { return disciplineId_; }
    int participantId() const { return participantId_; }
    int attempt() const { return attempt_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void send(int kind);
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);
    void loaded(const TTallySheetResponse& answer);
    void stored(const TTallySheetResponse& answer);
    void clearView();
    void showGrid(bool visible);
    void changeCheck();
    bool askToDropChanges();
    void attemptChosen(int index);
    void participantChosen(int index);
    void selectionChanged();
    void decodeBarcode(const QString& text);
    void printLoadedProtocol();
    const TallyParticipant* currentParticipant() const;

    QLabel* DisciplineLabel;
    QComboBox* AttemptBox;
    QComboBox* ParticipantBox;
    QTableWidget* Grid;
    QLabel* TotalLabel;
    QPushButton* StoreButton;
    QAction* ProtocolAction;
    TCommunicationThread* CommunicationThread1;
    DeferredBarcode* barcode_;

    int disciplineId_ = 0;
    int participantId_ = 0;
    bool team_ = false;
    int attempt_ = 0;
    int version_ = kUnknownVersion;
    int disciplineBarcode_ = 0;
    int participantBarcode_ = 0;
    QString loadedText_;
    QString lastBarcode_;
    bool changed_ = false;
    bool filling_ = false;
    int previousAttemptIndex_ = -1;
    int previousParticipantIndex_ = -1;
    int pending_ = 0;
    // What the protocol prints about the loaded state.
    std::optional<TDisciplineInfo> discipline_;
    QList<TallyParticipant> participants_;
    std::optional<ws::AssignedResultType> stored_;
};

}  // namespace plj::client
