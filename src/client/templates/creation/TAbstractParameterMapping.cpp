/*
 * Maps a template's global parameters and result aggregators onto an event on the server.
 * loadGlobalParameters reads the event's parameters into globals_ and maps each exported one, and
 * createUnmappedParameters then creates on the server those not found. AddResAggs walks the
 * aggregator tree depth-first, creating each aggregator with its parameter references rewritten,
 * storing its UI info and recording it in idMap and nodes_. connectRemaining must run afterwards:
 * it wires the inputs the tree's nesting does not give and stores the link labels. connect()
 * tracks inputs_, so each provider is connected to an aggregator at most once.
 */
#include "client/templates/creation/TAbstractParameterMapping.h"

#include <algorithm>

#include "client/templates/expressions/TemplateErrors.h"
#include "client/templates/model/CTT_AbstractTemplateType.h"
#include "client/templates/model/TParameterName.h"
#include "protocol/PljFault.h"

namespace plj::client::templates {

namespace {

// Fault id treated as a missing global parameter, whose name is read from the fault's third
// parameter.
constexpr int kMissingParameter = 57;

// A name for a parameter made on the fly: characters that would make it unusable in a
// reference, or read as an assignment, become "_".
QString onTheFlyName(const QString& objectName, const QString& missing) {
    // Example: object "A=(B)" and missing "x" give "NEU_A__B__x".
    QString object = objectName;
    for (QChar c : {u'=', u'(', u')', u'$'})
        object.replace(c, u'_');
    return QStringLiteral("NEU_") + object + u'_' + missing;
}

bool contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

TAbstractParameterMapping::TAbstractParameterMapping(TTemplateServices services, Setup setup,
                                                     const TExportParameters& exported,
                                                     QString templateName)
    : services_(services), setup_(std::move(setup)), exported_(exported) {
    // created_ starts with the template's name and the object's name. Everything else in it is
    // filled in by the calls below.
    created_.templateName = std::move(templateName);
    created_.name = setup_.objectName;
}

void TAbstractParameterMapping::loadGlobalParameters() {
    // Both collections are rebuilt from scratch, so a second call does not accumulate entries.
    // Keys are trimmed so lookups by trimmed names match.
    globals_.clear();
    for (const ws::GlobalParametersType& p : services_.drs.getGlobalParameters(setup_.eventId))
        globals_.insert(p.Key.trimmed(), p.Value);
    mapped_.clear();
    for (const TExportGlobalParameter& p : exported_.Parameters) {
        TMappedParameter m =
            MapParameter(mappedName(p.Name), setup_.parameterPrefix, p.DefaultValue);
        // MapParameter sets templateName to the mapped name, and this overrides it with the
        // template's own name. mapped_ thereby pairs the template name with the global name it
        // resolved to.
        m.templateName = p.Name.trimmed();
        mapped_.push_back(m);
    }
}

QString TAbstractParameterMapping::mappedName(const QString& templateName) const {
    const QString name = templateName.trimmed();
    // Without an entry, every name maps to itself.
    return setup_.entry == nullptr ? name : setup_.entry->MapGlobalParam(name).trimmed();
}

TMappedParameter TAbstractParameterMapping::MapParameter(const QString& name, const QString& prefix,
                                                         double defaultValue) const {
    TMappedParameter m;
    m.templateName = name;
    m.globalName = name;
    m.value = defaultValue;
    m.templateValue = defaultValue;
    // Example: prefix "M" and name "Zeit" look up "M Zeit" first, then "Zeit". If neither exists,
    // found stays false and value keeps the default. templateValue always holds the default.
    const QString prefixed = prefix.trimmed() + u' ' + name;
    if (!prefix.trimmed().isEmpty() && globals_.contains(prefixed)) {
        m.globalName = prefixed;
        m.value = globals_.value(prefixed);
        m.found = true;
    } else if (globals_.contains(name)) {
        m.value = globals_.value(name);
        m.found = true;
    }
    return m;
}

QString TAbstractParameterMapping::parameterReference(const QString& templateText) const {
    // A reference yields the name it points to. Otherwise the trimmed text itself is used if it is
    // a valid name.
    QString name = TParameterName::referencedName(templateText);
    if (name.isNull()) {
        name = templateText.trimmed();
        // A number or an attempt expression is passed as it stands.
        if (!TParameterName::isValid(name))
            return templateText;
    }
    // Exported parameters resolve to the global name found by loadGlobalParameters.
    for (const TMappedParameter& m : mapped_) {
        if (m.templateName == name)
            return TParameterName::reference(m.globalName);
    }
    // Not exported by the template: mapped all the same; when the event lacks it, the
    // server's fault makes it on the fly.
    return TParameterName::reference(
        MapParameter(mappedName(name), setup_.parameterPrefix, 0).globalName);
}

void TAbstractParameterMapping::createUnmappedParameters() {
    ws::GlobalParametersInfoTypes missing;
    QSet<QString> names;
    for (const TMappedParameter& m : mapped_) {
        // Found parameters and global names already queued are skipped, so two template names
        // mapped to one global name create it only once, with the first one's default.
        if (m.found || names.contains(m.globalName))
            continue;
        TParameterName::check(m.globalName);
        names.insert(m.globalName);
        missing.push_back({m.globalName, m.templateValue});
    }
    if (missing.empty())
        return;
    // One server call creates all missing parameters. globals_ is then updated so that later
    // MapParameter calls find them.
    services_.cms.setGlobalParameter(setup_.eventId, missing);
    for (const auto& p : missing)
        globals_.insert(p.Key, p.Value);
}

double TAbstractParameterMapping::exportedValueOf(const QString& globalName) const {
    for (const TMappedParameter& m : mapped_) {
        // Matches either name and returns the template default, or 0 when the parameter is not
        // exported.
        if (m.globalName == globalName || m.templateName == globalName)
            return m.templateValue;
    }
    return 0;
}

ws::ResultAggregatorInstanceType
TAbstractParameterMapping::assignResultAggregatorCreateUnmappedResAggs(
    ws::ResultAggregatorInstanceInfoType info) {
    QSet<QString> handled;
    // Each pass through the loop repairs one missing parameter and retries. A name in handled that
    // fails again is rethrown, which ends the loop. The new name is added too, so a fault on the
    // on-the-fly parameter itself is also rethrown.
    for (;;) {
        try {
            ws::assignResultAggregatorResponse answer = services_.cms.assignResultAggregator(info);
            if (!answer.CreatedResultAggregator)
                broken(QStringLiteral("Der Server hat keinen Aggregator angelegt."));
            if (answer.Warnings && answer.Warnings->MixedAgeClassesWarning)
                created_.warnings.push_back(*answer.Warnings->MixedAgeClassesWarning);
            return *answer.CreatedResultAggregator;
        } catch (const ws::PljFault& fault) {
            // Other faults, faults with fewer than three parameters, and setups without a replaced
            // list are passed on unchanged.
            if (fault.exceptionId() != kMissingParameter || fault.parameters().size() < 3 ||
                setup_.replaced == nullptr) {
                throw;
            }
            const QString missing = fault.parameters()[2].trimmed();
            if (handled.contains(missing))
                throw;
            handled.insert(missing);
            const QString newName = onTheFlyName(setup_.objectName, missing);
            TParameterName::check(newName);
            handled.insert(newName);
            const double value = exportedValueOf(missing);
            services_.cms.setGlobalParameter(setup_.eventId, {{newName, value}});
            globals_.insert(newName, value);
            const TReplacedParameter replaced{setup_.objectName, value, newName};
            // Each replacement is recorded once in the caller's list, compared with operator==.
            if (std::find(setup_.replaced->begin(), setup_.replaced->end(), replaced) ==
                setup_.replaced->end()) {
                setup_.replaced->push_back(replaced);
            }
            // Every parameter that names the missing one, bare or as a reference, now points to
            // the new parameter before the retry.
            for (QString& p : info.Parameters) {
                if (p.trimmed() == missing || TParameterName::referencedName(p) == missing)
                    p = TParameterName::reference(newName);
            }
        }
    }
}

std::vector<int> TAbstractParameterMapping::providersFor(const QString&) const {
    // Yields no provider ids, so label inputs add nothing in AddResAggs through this function.
    return {};
}

std::vector<TExternalReference> TAbstractParameterMapping::labelInputs(
    const TExportAggregatorTreeNodeType& node) {
    std::vector<TExternalReference> out;
    // Returns the external connections whose id is also among the node's connected aggregators. A
    // node without AggregatorInfo has none.
    if (!node.AggregatorInfo)
        return out;
    for (const TExternalReference& e : node.externalConnections) {
        if (contains(node.AggregatorInfo->ConnectedAggregators, e.id))
            out.push_back(e);
    }
    return out;
}

void TAbstractParameterMapping::broken(const QString& why) const {
    // Always throws, so code after a call to broken() does not run for that node.
    throw ETemplateError(
        QStringLiteral("Die Vorlage \"%1\" ist fehlerhaft: %2").arg(created_.templateName, why));
}

void TAbstractParameterMapping::connect(int aggregatorId, int providerId) {
    QList<int>& inputs = inputs_[aggregatorId];
    // inputs_ gets an entry on first use. A provider already recorded is skipped without a server
    // call, and it is recorded only after the server call returns.
    if (inputs.contains(providerId))
        return;
    const ws::connectProviderToResultAggregatorResponse answer =
        services_.cms.connectProviderToResultAggregator(aggregatorId, providerId);
    if (answer.Warnings && answer.Warnings->MixedAgeClassesWarning)
        created_.warnings.push_back(*answer.Warnings->MixedAgeClassesWarning);
    inputs.append(providerId);
}

void TAbstractParameterMapping::storeUiInfo(const QString& key, const QString& value,
                                            int objectId) {
    services_.cms.setUiInfo(key, value, objectId, false);
}

void TAbstractParameterMapping::AddResAggs(const std::vector<TExportAggregatorTreeNodeType>& nodes,
                                           int providerId) {
    for (const TExportAggregatorTreeNodeType& node : nodes) {
        // A node without aggregator info throws here, before its ID is looked at.
        if (!node.AggregatorInfo) {
            broken(QStringLiteral("Aggregator %1 hat keine Aggregatorangaben.").arg(node.ID));
        }
        // An ID already in idMap but not in nodes_ is treated as a duplicate number.
        if (const auto made = created_.idMap.constFind(node.ID); made != created_.idMap.cend()) {
            // Met again under another provider: one more input, not a second aggregator.
            if (nodes_.contains(node.ID)) {
                if (providerId != 0)
                    connect(*made, providerId);
                continue;
            }
            broken(QStringLiteral("Die Nummer %1 ist doppelt vergeben.").arg(node.ID));
        }
        std::vector<int> inputs;
        // Inputs are the parent provider first, then the providers of the label inputs, without
        // repeats. A top-level node (providerId 0) needs label providers, or the exception below
        // is thrown.
        if (providerId != 0)
            inputs.push_back(providerId);
        for (const TExternalReference& e : labelInputs(node)) {
            for (int p : providersFor(e.refLabel)) {
                if (!contains(inputs, p))
                    inputs.push_back(p);
            }
        }
        if (inputs.empty()) {
            throw ENoFittingDisciplineException(
                QStringLiteral("Keine passenden Disziplinen für die Gesamtwertung \"%1\" gefunden.")
                    .arg(setup_.objectName));
        }
        ws::ResultAggregatorInstanceInfoType info;
        info.TemplateID = node.AggregatorInfo->TemplateID;
        // The aggregator is created with only its first input. inputs_ is seeded with that input
        // so connect() does not send it again, and the other inputs follow after creation.
        info.ConnectedAggregators = {inputs.front()};
        for (const QString& p : node.AggregatorInfo->Parameters)
            info.Parameters.push_back(parameterReference(p));
        const ws::ResultAggregatorInstanceType instance =
            assignResultAggregatorCreateUnmappedResAggs(info);
        created_.idMap.insert(node.ID, instance.ID);
        created_.aggregators.push_back({instance.ID, node.ID, node.name});
        nodes_.insert(node.ID, &node);
        inputs_[instance.ID] = {inputs.front()};

        if (!node.name.isEmpty())
            storeUiInfo(QStringLiteral("Label"), setup_.labelPrefix + node.name, instance.ID);
        // Both visibility keys get "true" or an empty string.
        storeUiInfo(QStringLiteral("ResAgg_VisAnalysis"),
                    node.VisAnalysis ? QStringLiteral("true") : QString(), instance.ID);
        storeUiInfo(QStringLiteral("ResAgg_VisCertificate"),
                    node.VisCertificate ? QStringLiteral("true") : QString(), instance.ID);
        for (std::size_t i = 1; i < inputs.size(); ++i)
            connect(instance.ID, inputs[i]);
        // Children are created with this aggregator as their provider, so the tree is built
        // depth-first.
        AddResAggs(node.OutputConnections, instance.ID);
    }
}

void TAbstractParameterMapping::connectRemaining() {
    // Inputs the tree does not show, in the template's order of aggregators.
    for (const TCreatedAggregator& a : std::vector<TCreatedAggregator>(created_.aggregators)) {
        // Every created aggregator was inserted into nodes_ together with its idMap entry. nodes_
        // holds pointers into the vectors passed to AddResAggs, so those vectors must still be
        // alive here.
        const TExportAggregatorTreeNodeType& node = *nodes_.value(a.localId);
        const std::vector<TExternalReference> byLabel = labelInputs(node);
        // Inputs that are label inputs are skipped here. Each other input must be an aggregator
        // created by this mapping.
        for (int input : node.AggregatorInfo->ConnectedAggregators) {
            const bool labelled = std::any_of(byLabel.begin(), byLabel.end(),
                                              [&](const auto& e) { return e.id == input; });
            if (labelled)
                continue;
            const auto mapped = created_.idMap.constFind(input);
            if (mapped == created_.idMap.cend()) {
                broken(QStringLiteral("Eingang %1 von Aggregator %2 ist unbekannt.")
                           .arg(input)
                           .arg(a.localId));
            }
            // An aggregator that maps to itself is rejected before any connection is made.
            if (*mapped == a.id)
                broken(QStringLiteral("Aggregator %1 ist sein eigener Eingang.").arg(a.localId));
            connect(a.id, *mapped);
        }
        storeLinks(node, a.id);
    }
}

void TAbstractParameterMapping::storeLinks(const TExportAggregatorTreeNodeType& node,
                                           int providerId) {
    // Label inputs are stored under numbered keys such as ResultsTopLevelConnection0 and
    // ResultsTopLevelConnection1, and output labels likewise, each with its own counter.
    int inputLinks = 0;
    int outputLinks = 0;
    const std::vector<TExternalReference> byLabel = labelInputs(node);
    for (const TExternalReference& e : node.externalConnections) {
        const bool input = std::any_of(byLabel.begin(), byLabel.end(),
                                       [&](const auto& l) { return l.id == e.id; });
        if (input) {
            storeUiInfo(QStringLiteral("ResultsTopLevelConnection") + QString::number(inputLinks++),
                        e.refLabel, providerId);
            continue;
        }
        // A link naming another provider of the template feeds that one.
        const auto target = created_.idMap.constFind(e.id);
        // An id of 0 or the node's own ID is never connected. Otherwise the target must be an
        // aggregator created by this walk.
        if (e.id != 0 && e.id != node.ID && target != created_.idMap.cend() &&
            nodes_.contains(e.id)) {
            connect(*target, providerId);
        }
        if (!e.refLabel.isEmpty()) {
            storeUiInfo(QStringLiteral("ResultsOutputConnections") + QString::number(outputLinks++),
                        e.refLabel, providerId);
            // Each output label is recorded in offered together with the providing aggregator.
            created_.offered.push_back({e.refLabel, providerId});
        }
    }
}

}  // namespace plj::client::templates
