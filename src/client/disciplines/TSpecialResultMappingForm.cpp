/*
 * Shows the special result mappings, one row per age class and result name, and lets one row's
 * aggregator be replaced. Showing the window queues a read-only load; assignAggregator queues a
 * store of a single row. Both requests come back through the same finished callback, which tells
 * them apart by the request's store flag. A load replaces rows_ and rebuilds the list, while a
 * store, failed or not, only triggers a fresh load. Row indices passed to assignAggregator refer
 * to rows_, which is kept in list order.
 */
#include "client/disciplines/TSpecialResultMappingForm.h"

#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace plj::client {

namespace {

// Runs the registration during static initialisation, so the shell can build this window from its
// role; the constant exists only to make that call happen.
const bool registered =
    WindowRegistry::registerFactory({roles::SpecialResultMappingForm, 100,
                                     [] { return std::make_unique<TSpecialResultMappingForm>(); },
                                     WindowRegistry::Stage::AtStart, true, std::nullopt});

}  // namespace

TSpecialResultMappingForm::TSpecialResultMappingForm(QWidget* parent)
    : TPLJForm(parent),
      ListView1(new QTreeWidget(this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::SpecialResultMappingForm.name());
    setWindowTitle(QStringLiteral("Spezielle Ergebniszuordnungen"));
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({QStringLiteral("%lcAgeClass%"), QStringLiteral("Ergebnisname"),
                                QStringLiteral("Typ"), QStringLiteral("Zugeordneter Aggregator"),
                                QStringLiteral("Aggregator ID")});
    auto* memo = new QLabel(
        QStringLiteral("Wenn die Veranstaltungsvorlage spezielle Ergebnisse vorsieht können diese "
                       "hier per Drag&Drop aus dem \nDisziplinfenster zugeordnet werden."),
        this);
    memo->setObjectName(QStringLiteral("Memo1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo);
    layout->addWidget(ListView1, 1);
    resize(640, 360);

    // The thread runs each request through SpecialResultMappings::execute; the finished lambda
    // drops the last callback argument and forwards the rest.
    CommunicationThread1->setCommandCallback(&SpecialResultMappings::execute);
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });
}

void TSpecialResultMappingForm::formShown() {
    reloadFormData(true);
}

void TSpecialResultMappingForm::reloadData() {
    CommunicationThread1->AddRequest(std::make_unique<SpecialResultMappings::Request>(),
                                     tm_readonly);
}

void TSpecialResultMappingForm::assignAggregator(int row, int aggregatorId) {
    // Indices outside rows_ are ignored, e.g. -1, or 3 when three rows are loaded.
    if (row < 0 || std::size_t(row) >= rows_.size())
        return;
    auto request = std::make_unique<SpecialResultMappings::Request>();
    request->store = true;
    // Copies the row as last loaded and changes only its aggregator id, so every other field goes
    // back to the server unchanged.
    request->row = rows_[std::size_t(row)];
    request->row.aggregatorId = aggregatorId;
    CommunicationThread1->AddRequest(std::move(request), tm_None);
}

void TSpecialResultMappingForm::finished(std::unique_ptr<TCommResponse> response,
                                         const QString& error, int exceptionId,
                                         const QStringList& parameters) {
    // Any other response type, or none at all, is reported as a communication error with no
    // further handling.
    auto* answer = dynamic_cast<SpecialResultMappings::Response*>(response.get());
    if (answer == nullptr) {
        AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
        return;
    }
    const bool storing = answer->request.store;
    if (!error.isEmpty()) {
        AddException(exceptionId, parameters, error,
                     storing ? QStringLiteral("Ergebniszuordnungen ändern")
                             : QStringLiteral("Ergebniszuordnungen laden"),
                     this);
        // After a failed store the list is reloaded, so it shows what the server actually holds.
        if (storing)
            reloadFormData(false);
        return;
    }
    // A successful store is also followed by a reload, because the list is filled only from load
    // answers.
    if (storing) {
        reloadFormData(false);
        return;
    }
    // rows_ is replaced before the list is rebuilt in the same order, so list row i stays
    // rows_[i].
    rows_ = answer->rows;
    ListView1->clear();
    for (const SpecialResultMappings::Row& row : rows_) {
        auto* item = new QTreeWidgetItem(ListView1);
        item->setText(0, row.ageClassName);
        item->setText(1, row.resultName);
        item->setText(2, replaceLanguageString(row.team ? QStringLiteral("%lcTeam%")
                                                        : QStringLiteral("%lcAth%")));
        item->setText(3, SpecialResultMappings::aggregatorText(row));
        // An aggregator id of 0 is shown as an empty cell.
        item->setText(4, row.aggregatorId != 0 ? QString::number(row.aggregatorId) : QString());
    }
}

}  // namespace plj::client
