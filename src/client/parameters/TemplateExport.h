#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "client/templates/files/TemplateFileTypes.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client::parameters {

// A result provider of an event (a discipline or an aggregator) as an export sees it.
struct ExportProvider {
    int id = 0;
    bool discipline = false;
    QString label;  // the aggregator's "Label"; a discipline's name
    int templateId = 0;
    std::vector<QString> parameters;
    std::vector<int> inputs;   // server ids
    std::vector<int> outputs;  // the aggregators it feeds, in tree order
    bool visAnalysis = false;
    bool visCertificate = false;
    QStringList outputLabels;  // "ResultsOutputConnections<n>", by n
    QStringList inputLabels;   // "ResultsTopLevelConnection<n>", by n
};

// The providers of one discipline or of a whole event with what an export needs of them, read
// from the server on the command thread; turned into template contents on either thread.
class TemplateExport {
public:
    // The discipline with its result settings and every aggregator below it.
    static TemplateExport readDiscipline(ws::DataRetrievalPortType& drs, int eventId,
                                         int disciplineId);
    // Every discipline of the event with the aggregators below them.
    static TemplateExport readEvent(ws::DataRetrievalPortType& drs, int eventId);

    // In tree order (each discipline before the aggregators it feeds).
    const std::vector<ExportProvider>& providers() const { return providers_; }
    const ExportProvider* find(int id) const;
    const std::optional<ws::DisciplinType>& discipline() const { return discipline_; }

    // The discipline template. Only aggregators whose every input lies in the discipline's own
    // tree belong to it (evaluations over several disciplines do not); `offered` adds labels
    // under which providers offer their results (provider id -> label).
    templates::TDisciplineTemplate disciplineTemplate(const QHash<int, QString>& offered) const;
    // The aggregators of the discipline template, in tree order.
    std::vector<int> disciplineAggregators() const;

    // The evaluation template of the chosen aggregators and everything they feed. Inputs from
    // outside are named by labels: `inputLabels` (provider id -> label), else the provider's
    // first offered label, else its own label. A leading "<name> " is cut from the
    // aggregators' labels (it is added again on import).
    templates::TResultsTemplate resultsTemplate(const std::vector<int>& chosen, const QString& name,
                                                const QHash<int, QString>& inputLabels) const;
    // The aggregators an evaluation of the chosen ones takes, and the providers outside it
    // that feed it, in tree order.
    std::vector<int> evaluationAggregators(const std::vector<int>& chosen) const;
    std::vector<int> externalInputs(const std::vector<int>& chosen) const;
    // The label an outside input is named by when the user gives none.
    QString defaultInputLabel(int providerId) const;

    // Stores the labels of an export that are not stored yet, each under the next free number
    // of its key: results offered ("ResultsOutputConnections<n>" of the provider) and inputs
    // taken by label ("ResultsTopLevelConnection<n>" of the aggregator).
    struct LabelLinks {
        QHash<int, QStringList> offered;
        QHash<int, QStringList> taken;
    };
    // The labels a discipline export offers (those of `offered` not stored yet).
    LabelLinks disciplineLinks(const QHash<int, QString>& offered) const;
    void storeLabels(ws::CompetitionManagementPortType& cms, ws::DataRetrievalPortType& drs,
                     const LabelLinks& links) const;
    // The links an evaluation export stores: what each outside input offers, what each
    // aggregator that takes it stores.
    LabelLinks evaluationLinks(const std::vector<int>& chosen,
                               const QHash<int, QString>& inputLabels) const;

private:
    void readTrees(ws::DataRetrievalPortType& drs, const ws::getResultAggregatorTreeResponse& trees,
                   const QHash<int, QString>& disciplineNames);
    void add(const ws::AggregatorTreeNodeType& node, const QHash<int, QString>& disciplineNames);
    templates::TExportParameters parametersOf(const std::vector<int>& aggregators) const;
    QString inputLabel(int providerId, const QHash<int, QString>& inputLabels) const;

    int eventId_ = 0;
    std::optional<ws::DisciplinType> discipline_;
    ws::ResultValueType resultType_{};
    ws::TResultFormat resultFormat_ = ws::TResultFormat::rf_Unknown;
    QString heightList_;
    QHash<QString, double> globals_;
    std::vector<ExportProvider> providers_;
    QHash<int, std::size_t> index_;
};

}  // namespace plj::client::parameters
