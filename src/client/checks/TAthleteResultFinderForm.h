#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "client/checks/FinderDisciplines.h"
#include "client/participants/IAthleteResultFinder.h"
#include "client/shell/TPLJForm.h"
#include "protocol/types/ParticipantTypes.h"

class QComboBox;
class QLabel;
class QModelIndex;
class QTreeView;

namespace plj::client {

class CheckListModel;
class DeferredBarcode;
class TCommResponse;
class TCommunicationThread;

// "%lcAth% in Disziplin finden...": for one athlete the single disciplines he can have results
// in, filtered by age class; a double click or Enter opens result entry there. It stays on top
// of the other windows and takes scanned athlete ("A") and blank ("B") barcodes.
class TAthleteResultFinderForm : public TPLJForm, public IAthleteResultFinder {
    Q_OBJECT
public:
    explicit TAthleteResultFinderForm(QWidget* parent = nullptr);
    ~TAthleteResultFinderForm() override;

    void LoadAthlete(const plj::ws::AthleteType& athlete, int ageClassId) override;
    void AthleteRemoved(int athleteId) override;
    void reload() override;
    void reloadData() override;
    // Another event: forget the athlete and the event's choices.
    void unload() override;

    // The filter box: "Kein Filter" and the event's age classes (the choice is kept when
    // still there).
    void setAgeClasses(const plj::ws::getAgeClassesResponse& ageClasses);
    // Keeps the single disciplines.
    void setDisciplines(const plj::ws::getDisciplinesResponse& disciplines);

    // What the barcode callback takes: texts beginning with "A" or "B".
    bool acceptsBarcode(const QString& text);
    // Acts on a scanned text (after the callback chain has let go of it).
    void decodeBarcode(const QString& text);
    // Ctrl+F while the finder is active.
    bool handleKeyCommand(int key);
    // Opens result entry at the discipline of the list's row.
    void openRow(int row);

    int athleteId() const { return athleteId_; }
    int ageClassFilter() const;
    QLabel* athleteLabel() const { return label_; }
    QComboBox* filterBox() const { return filter_; }
    QTreeView* disciplineList() const { return list_; }
    bool isBusy() const { return pending_ > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void request(int kind, int barcode);
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);
    void applyFilter();
    void showAthlete();
    // The athlete's team's age class, 0 without team.
    static int ageClassOf(const plj::ws::AthleteType& athlete);

    QLabel* label_;
    QComboBox* filter_;
    QTreeView* list_;
    CheckListModel* model_;
    TCommunicationThread* comm_;
    DeferredBarcode* barcode_;

    std::optional<plj::ws::AthleteType> athlete_;
    int athleteId_ = 0;
    int wantedAgeClass_ = 0;
    QList<TDiscAgeInfo> disciplines_;
    QList<TDiscAgeInfo> shown_;
    QString lastBarcode_;
    int pending_ = 0;
};

}  // namespace plj::client
