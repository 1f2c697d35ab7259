#pragma once

#include "client/backend/TCommunicationThread.h"
#include "client/disciplines/SpecialResultMappings.h"
#include "client/shell/TPLJForm.h"

#include <vector>

class QTreeWidget;

namespace plj::client {

// "Spezielle Ergebniszuordnungen": the special results an event template defines per age
// class, each with the aggregator that yields it.
class TSpecialResultMappingForm : public TPLJForm {
    Q_OBJECT
public:
    explicit TSpecialResultMappingForm(QWidget* parent = nullptr);

    void reloadData() override;
    // Stores the aggregator for the row (what dropping an aggregator onto it does).
    void assignAggregator(int row, int aggregatorId);

    QTreeWidget* listView() const { return ListView1; }
    const std::vector<SpecialResultMappings::Row>& rows() const { return rows_; }
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }

protected:
    void formShown() override;

private:
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);

    QTreeWidget* ListView1;
    TCommunicationThread* CommunicationThread1;
    std::vector<SpecialResultMappings::Row> rows_;
};

}  // namespace plj::client
