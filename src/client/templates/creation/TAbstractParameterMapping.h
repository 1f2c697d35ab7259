#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <vector>

#include "client/templates/creation/TCreatedFromTemplate.h"
#include "client/templates/creation/TMappedParameter.h"
#include "client/templates/creation/TReplacedParameter.h"
#include "client/templates/creation/TTemplateServices.h"
#include "client/templates/files/TemplateFileTypes.h"

namespace plj::client::templates {

class CTT_AbstractTemplateType;

// Turns the aggregators of one discipline or evaluation template into aggregator instances
// of an event, mapping the template's parameters onto global parameters of the event.
//
// Parameters. Each parameter a template exports (and each one its aggregators refer to) is
// first renamed by the competition type's entry ("GlobalParameterMapping"), then looked up
// among the event's global parameters: "<prefix> <name>" first, then "<name>". A parameter
// found there is used with its current value; one not found is created with the template's
// value, so parameters the competition type already set are never overwritten. An aggregator
// instance carries "$(name)" for each parameter.
//
// Aggregators. The tree of a template is walked from its roots: an aggregator is created with
// the provider it hangs under as its input, the first time it is met; met again under another
// provider, it gains that provider as a further input. Inputs the tree does not show (listed
// in its ConnectedAggregators) are connected afterwards. Inputs named by a label
// (externalConnections whose id is one of its inputs) are the providers the derived class
// finds for that label. Each aggregator gets the user-interface items "Label" (label prefix +
// its label), "ResAgg_VisAnalysis" and "ResAgg_VisCertificate" ("true" or empty); its labels
// are stored under "ResultsTopLevelConnection<n>" (inputs by label) and
// "ResultsOutputConnections<n>" (results it offers under a label).
class TAbstractParameterMapping {
public:
    struct Setup {
        int eventId = 0;
        // The discipline or evaluation being made: names parameters made on the fly.
        QString objectName;
        // Usually the age class name: "<prefix> <name>" is preferred to "<name>".
        QString parameterPrefix;
        QString labelPrefix;
        const CTT_AbstractTemplateType* entry = nullptr;  // renamings; none for no entry
        // Where parameters created on the fly are listed; without a list a missing parameter
        // is an error.
        std::vector<TReplacedParameter>* replaced = nullptr;
    };

    TAbstractParameterMapping(TTemplateServices services, Setup setup,
                              const TExportParameters& exported, QString templateName);
    virtual ~TAbstractParameterMapping() = default;
    TAbstractParameterMapping(const TAbstractParameterMapping&) = delete;
    TAbstractParameterMapping& operator=(const TAbstractParameterMapping&) = delete;

    // Reads the event's global parameters and maps the exported ones.
    void loadGlobalParameters();
    // The global parameter to use for a (renamed) template parameter. Without a match the
    // parameter is unmapped: its global name is the name itself, its value the default.
    TMappedParameter MapParameter(const QString& name, const QString& prefix,
                                  double defaultValue) const;
    // The exported parameters, mapped.
    const std::vector<TMappedParameter>& mappedParameters() const { return mapped_; }
    // What an instance carries for a parameter text of the template: "$(global name)" for a
    // parameter name or reference; numbers and "#Versuche..." texts unchanged.
    QString parameterReference(const QString& templateText) const;

    // assignResultAggregator; when the server reports a missing global parameter (57), the
    // parameter is created as "NEU_<object>_<name>" with the template's value (0 when the
    // template has none), listed as replaced and the call repeated. Each missing name is
    // handled once: a repeated fault for it, or for the new name, ends with that fault.
    ws::ResultAggregatorInstanceType assignResultAggregatorCreateUnmappedResAggs(
        ws::ResultAggregatorInstanceInfoType info);

    const TCreatedFromTemplate& created() const { return created_; }

protected:
    // Creates the unmapped exported parameters with one setGlobalParameter.
    void createUnmappedParameters();
    // Creates the aggregators of these nodes and everything below them; providerId is the
    // provider they hang under (0 for the roots of an evaluation template).
    void AddResAggs(const std::vector<TExportAggregatorTreeNodeType>& nodes, int providerId);
    // After the walk: further inputs, links to labels, offered results.
    void connectRemaining();
    // Stores the labels of a node's external links and offers its results under the output
    // labels; an output link naming another aggregator of the template also feeds that one.
    void storeLinks(const TExportAggregatorTreeNodeType& node, int providerId);

    // The providers an input by label takes. None by default.
    virtual std::vector<int> providersFor(const QString& label) const;
    // Inputs by label of a node (its externalConnections whose id is one of its inputs).
    static std::vector<TExternalReference> labelInputs(const TExportAggregatorTreeNodeType& node);
    [[noreturn]] void broken(const QString& why) const;

    TTemplateServices services_;
    Setup setup_;
    const TExportParameters& exported_;
    TCreatedFromTemplate created_;

private:
    void connect(int aggregatorId, int providerId);
    void storeUiInfo(const QString& key, const QString& value, int objectId);
    double exportedValueOf(const QString& globalName) const;
    QString mappedName(const QString& templateName) const;

    QHash<QString, double> globals_;
    std::vector<TMappedParameter> mapped_;
    // The nodes made, by local id, and the inputs each instance has.
    QHash<int, const TExportAggregatorTreeNodeType*> nodes_;
    QHash<int, QList<int>> inputs_;
};

}  // namespace plj::client::templates
