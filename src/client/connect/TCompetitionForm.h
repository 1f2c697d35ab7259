#pragma once

#include "client/backend/TCommunicationThread.h"
#include "client/connect/ICompetitionDetails.h"
#include "client/shell/TPLJForm.h"
#include "protocol/types/AggregatorTypes.h"
#include "protocol/types/ParticipantTypes.h"

#include <QDate>
#include <QList>
#include <QPair>

#include <optional>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace plj::client {

class LivePublishPanel;
class TMetaDataField;

// A load (kind 0) or save (kind 1) of the event details.
struct TCompetitionRequest : TCommRequest {
    static constexpr int kLoad = 0;
    static constexpr int kSave = 1;

    int kind = kLoad;
    int competitionId = 0;
    QString name;
    QDate date;
    double price = 0;
    QList<QPair<QString, QString>> metaData;  // key and stored value, in field order
};

struct TCompetitionResponse : TCommResponse {
    int kind = TCompetitionRequest::kLoad;
    int competitionId = 0;
    std::optional<plj::ws::CompetitionType> competition;
    float price = 0;
    plj::ws::getUiInfosResponse uiInfos;
};

// The window "Veranstaltungsdetails": name, date and the descriptive fields of the open event
// (its "MetaData_" user-interface entries), and its start fee per athlete (hidden in this
// edition, but loaded and saved). It also builds the heading of printed lists.
class TCompetitionForm : public TPLJForm, public ICompetitionDetails {
    Q_OBJECT
public:
    explicit TCompetitionForm(QWidget* parent = nullptr);
    ~TCompetitionForm() override;

    // The event changed: shows its name, remembers it and reloads without asking.
    void competitionChanged();

    void reloadData() override;
    bool checkItemChanged(const QString& part) override;
    void dirtyDataChangeCallback(bool dirty, const QString& part) override;
    void unload() override;

    // The save request the inputs make; none when invalid. With validate, every invalid
    // input is reported and nothing is returned; without, an unreadable fee gives -1.
    std::optional<TCompetitionRequest> getRequestFromUI(bool validate);
    // "Speichern".
    void save();

    // ICompetitionDetails
    QString getMetaDataString(const QString& name) const override;
    QString getPrintHeading() override;

    // A fee as kept: a 32-bit value rounded to cents (an exact half to the even neighbour).
    static float roundPrice(float price);

    QLineEdit* nameEdit() const { return Edit1; }
    QDateEdit* dateEdit() const { return DateEdit1; }
    QLineEdit* priceEdit() const { return Edit2; }
    QPushButton* saveButton() const { return Button1; }
    const QList<TMetaDataField*>& metaDataFields() const { return fields_; }
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }
    LivePublishPanel* livePanel() const { return LivePanel; }
    int competitionId() const { return competitionId_; }
    float loadedPrice() const { return loadedPrice_; }
    // Whether a request is under way (tests wait for it).
    bool isBusy() const { return pending_ > 0; }

protected:
    void formShown() override;

private:
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);
    void showLoaded(const TCompetitionResponse& response);
    void removeFields();
    void updateSaveButton();
    void updateSaveButton(bool dirty);
    void send(std::unique_ptr<TCompetitionRequest> request, TTransactionMode mode);

    QGroupBox* GroupBox1;
    QLineEdit* Edit1;
    QDateEdit* DateEdit1;
    QScrollArea* MetaDataBox;
    QVBoxLayout* metaDataLayout_;
    QWidget* PricePanel;
    QLineEdit* Edit2;
    QPushButton* Button1;
    TCommunicationThread* CommunicationThread1;
    // "Live-Ergebnisse veröffentlichen", the live address and its QR code sheet.
    LivePublishPanel* LivePanel;

    int competitionId_ = 0;
    std::optional<plj::ws::CompetitionType> competition_;
    float loadedPrice_ = 0;
    QDate loadedDate_;
    QList<TMetaDataField*> fields_;
    int pending_ = 0;
};

}  // namespace plj::client
