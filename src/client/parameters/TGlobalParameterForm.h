/*
 * Declares the form that lists the global parameters of a cup (or of none while the cup id is 0)
 * in a tree view and offers new, save and remove actions through three buttons. Requests go out
 * through send() on the communication thread and answers come back in finished(); fill() and
 * updateButtons() then bring the view in line with table_. valueEdited() reacts to edits of a
 * cell, and loading_ is a flag the form keeps next to the shown cup's id and name.
 */
#pragma once

#include "client/backend/TCommunicationThread.h"
#include "client/parameters/GlobalParameterCommands.h"
#include "client/parameters/GlobalParameterTable.h"
#include "client/shell/IGlobalParameterForm.h"
#include "client/shell/TPLJForm.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace plj::client::parameters {

// "Veranstaltungsparameter" (or "Cup-Parameter (<cup>)"): lists the global parameters with
// their values, adds, changes and removes them. A parameter that aggregators use is removed
// only after the user agreed.
class TGlobalParameterForm : public TPLJForm, public IGlobalParameterForm {
    Q_OBJECT
public:
    // Static inline, so every translation unit shares one constant.
    static inline const QString kPart = QStringLiteral("Parameter");

    explicit TGlobalParameterForm(QWidget* parent = nullptr);

    void showParameters(int cupId) override;
    // Stays 0 until showParameters() stores another cup id.
    int shownCup() const override { return cupId_; }

    void reloadData() override;
    bool checkItemChanged(const QString& part) override;
    void dirtyDataChangeCallback(bool dirty, const QString& part) override;
    void unload() override;

    // The actions of the buttons.
    void newParameter();
    void saveParameters();
    void removeParameter();

    QTreeWidget* listView() const { return ListView1; }
    const GlobalParameterTable& table() const { return table_; }
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }

protected:
    void formShown() override;

private:
    // Takes ownership of the request; the mode is passed along with it.
    void send(std::unique_ptr<GlobalParameterCommands::Request> request, TTransactionMode mode);
    // Receives ownership of the response, together with the error text, exception id and its
    // parameters.
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);
    void fill();
    void valueEdited(QTreeWidgetItem* item, int column);
    void updateButtons();
    QString caption() const;

    QTreeWidget* ListView1;
    QLabel* StatusLabel;
    QPushButton* NewButton;
    QPushButton* SaveButton;
    QPushButton* RemoveButton;
    TCommunicationThread* CommunicationThread1;
    GlobalParameterTable table_;
    int cupId_ = 0;
    QString cupName_;
    // Starts false.
    bool loading_ = false;
};

}  // namespace plj::client::parameters
