/*
 * Wraps the template import classes in free functions that fill their Setup from plain arguments,
 * and reads back user-interface keys numbered after a prefix. Both readers parse that number with
 * numberAfter. offeredResultsOf walks a discipline's aggregator tree, fetches the user-interface
 * information of every node in one call, and orders the labelled outputs by tree position, then
 * key number.
 */
#include "client/templates/creation/TemplateManagement.h"

#include <algorithm>

#include "client/templates/creation/TDisciplineTemplateImport.h"
#include "client/templates/creation/TResultsTemplateImport.h"
#include "client/templates/files/TDisciplineTemplateWrapper.h"
#include "client/templates/files/TResEvalTemplateWrapper.h"
#include "client/templates/model/CTT_DisciplineType.h"
#include "client/templates/model/CTT_ResultEvaluationType.h"

namespace plj::client::templates {

namespace {

const QString kOutputConnections = QStringLiteral("ResultsOutputConnections");

// The number after the prefix; -1 when the rest is no whole number.
int numberAfter(const QString& key, const QString& prefix) {
    // With prefix "ResultsOutputConnections", key "ResultsOutputConnections12" gives 12, while
    // "ResultsOutputConnectionsA" gives -1.
    bool ok = false;
    const int n = key.mid(prefix.size()).toInt(&ok);
    return ok ? n : -1;
}

void collectIds(const ws::AggregatorTreeNodeType& node, std::vector<int>& ids) {
    // Nodes already listed are skipped, so a node reached twice appears once and recursion ends;
    // ids end up in depth-first preorder.
    if (std::find(ids.begin(), ids.end(), node.ID) != ids.end())
        return;
    ids.push_back(node.ID);
    for (const auto& c : node.OutputConnections)
        collectIds(c, ids);
}

}  // namespace

TCreatedFromTemplate createDisciplineFromTemplate(TTemplateServices services,
                                                  const TDisciplineTemplateWrapper& wrapper,
                                                  int eventId, const QString& ageClassName,
                                                  int ageClassId, const CTT_DisciplineType* entry,
                                                  std::vector<TReplacedParameter>* replaced) {
    // objectName stays empty, so the import takes the template's discipline name.
    TAbstractParameterMapping::Setup setup;
    setup.eventId = eventId;
    setup.parameterPrefix = ageClassName;
    setup.entry = entry;
    setup.replaced = replaced;
    TDisciplineTemplateImport import(services, setup, wrapper.content(), wrapper.name());
    return import.create(ageClassId);
}

TCreatedFromTemplate createResFromTemplate(TTemplateServices services,
                                           const TResEvalTemplateWrapper& wrapper, int eventId,
                                           const QString& name, const QString& ageClassName,
                                           const CTT_ResultEvaluationType* entry,
                                           const std::vector<const TCreatedFromTemplate*>& sources,
                                           std::vector<TReplacedParameter>* replaced) {
    TAbstractParameterMapping::Setup setup;
    setup.eventId = eventId;
    setup.objectName = name;
    setup.parameterPrefix = ageClassName;
    // Aggregator labels get the evaluation name and a space in front, e.g. "Gesamt Punkte" for
    // name "Gesamt".
    setup.labelPrefix = name + u' ';
    setup.entry = entry;
    setup.replaced = replaced;
    TResultsTemplateImport import(services, setup, wrapper.content(), wrapper.name(), sources);
    return import.create();
}

int getUIInfoFreeStartIndex(ws::DataRetrievalPortType& drs, const QString& prefix, int objectId) {
    int largest = -1;
    for (const ws::UiInfoKeyValuePair& p : drs.getUiInfos({ws::UiInfoKey{QString(), objectId}})) {
        if (p.Key && p.Key->Key.startsWith(prefix))
            largest = std::max(largest, numberAfter(p.Key->Key, prefix));
    }
    return largest + 1;
}

std::vector<TOfferedResult> offeredResultsOf(ws::DataRetrievalPortType& drs, int disciplineId) {
    std::vector<int> ids;
    for (const ws::AggregatorTreeNodeType& root : drs.getResultAggregatorTree(disciplineId, 0))
        collectIds(root, ids);
    std::vector<ws::UiInfoKey> keys;
    for (int id : ids)
        keys.push_back({QString(), id});
    struct Found {
        int order;
        int number;
        TOfferedResult result;
    };
    std::vector<Found> found;
    for (const ws::UiInfoKeyValuePair& p : drs.getUiInfos(keys)) {
        // Skips keys with another prefix, empty labels, and keys whose rest is no number.
        if (!p.Key || !p.Key->Key.startsWith(kOutputConnections) || p.Value.isEmpty())
            continue;
        const int number = numberAfter(p.Key->Key, kOutputConnections);
        if (number < 0)
            continue;
        // The node's position in the preorder list; an id not found there gives ids.size(), which
        // sorts it last.
        const int order = int(std::find(ids.begin(), ids.end(), p.Key->AssotiatedId) - ids.begin());
        found.push_back({order, number, {p.Value, p.Key->AssotiatedId}});
    }
    // A stable sort keeps the server's order for entries equal in both node position and key
    // number.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.order != b.order ? a.order < b.order : a.number < b.number;
    });
    std::vector<TOfferedResult> out;
    for (const Found& f : found)
        out.push_back(f.result);
    return out;
}

}  // namespace plj::client::templates
