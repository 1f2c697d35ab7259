#pragma once

#include <QGroupBox>

#include "client/cups/CupRequestData.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace plj::client {

// The detail group of a cup item window: the name of a cup age class or team, or the names,
// gender, year and custom values of a cup athlete, with the save button.
class CupItemDetail : public QGroupBox {
    Q_OBJECT
public:
    CupItemDetail(plj::ws::CupItemType itemType, QWidget* parent = nullptr);

    // The custom columns of the cup (athletes): one editor row each.
    void setColumns(const plj::ws::getCustomCupColumnsResponse& columns);
    // Shows an item (id 0: the empty record).
    void show(int id, const QString& name);
    void show(const plj::ws::CupAthleteType& athlete);
    // Whether the inputs differ from the shown item.
    bool differs() const;
    // The change request of the inputs, or the message why there is none (empty when nothing
    // is to be sent without a message).
    CupRequestData request(QString& error);

    QLineEdit* nameEdit() const { return NameEdit; }
    QLineEdit* givenNameEdit() const { return Edit1; }
    QLineEdit* surNameEdit() const { return Edit2; }
    QComboBox* genderBox() const { return ComboBox4; }
    QLineEdit* yearEdit() const { return Edit4; }
    QTableWidget* valueEditor() const { return ValueListEditor1; }
    QPushButton* saveButton() const { return SaveButton; }
    int shownId() const { return id_; }

signals:
    void edited();

private:
    QString customValue(int columnId) const;
    static int genderIndex(plj::ws::GenderType gender);

    plj::ws::CupItemType itemType_;
    QLineEdit* NameEdit = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QComboBox* ComboBox4 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QTableWidget* ValueListEditor1 = nullptr;
    QLabel* IdLabel;
    QPushButton* SaveButton;
    int id_ = 0;
    QString name_;
    plj::ws::CupAthleteType athlete_;
    bool filling_ = false;
};

}  // namespace plj::client
