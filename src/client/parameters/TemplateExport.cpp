/*
 * Reads an event's aggregator trees into a flat list of providers (disciplines and aggregators)
 * indexed by id. Alongside them it keeps the non-cup global parameters and each provider's UI
 * infos: label, visibility flags, and numbered labels offered and taken. From this snapshot
 * disciplineTemplate keeps one discipline with the aggregators fed only from inside it.
 * resultsTemplate takes chosen aggregators with all they feed and replaces inputs from outside by
 * label ids. The *Links methods find which labels are new, and storeLabels writes them as numbered
 * UI infos.
 */
#include "client/parameters/TemplateExport.h"

#include <QSet>
#include <algorithm>

#include "client/templates/creation/TemplateManagement.h"
#include "client/templates/model/TParameterName.h"

namespace plj::client::parameters {

namespace {

// These are the prefixes of numbered UI info keys: the first holds labels a provider offers, the
// second labels an aggregator takes. readTrees reads the same keys that storeLabels writes.
const QString kOutputConnections = QStringLiteral("ResultsOutputConnections");
const QString kTopLevelConnection = QStringLiteral("ResultsTopLevelConnection");
// Local ids of inputs by label lie above those of the template's own aggregators.
constexpr int kFirstLabelId = 1000;

bool contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

ws::TResultFormat formatOf(const QString& stored) {
    static const std::pair<const char*, ws::TResultFormat> formats[] = {
        {"Default", ws::TResultFormat::rf_Default},
        {"Points", ws::TResultFormat::rf_Points},
        {"Heights", ws::TResultFormat::rf_Height},
        {"TargetPoints", ws::TResultFormat::rf_TargetPoints},
        {"TargetPointCollection", ws::TResultFormat::rf_TargetPointCollection},
    };
    // Names are compared exactly; any string not in the table gives rf_Unknown.
    for (const auto& [name, format] : formats) {
        if (stored == QLatin1String(name))
            return format;
    }
    return ws::TResultFormat::rf_Unknown;
}

// The values of numbered keys "<prefix><n>" in the order of n.
QStringList numbered(const std::vector<std::pair<int, QString>>& found) {
    // The stable sort keeps the server's order for equal numbers. Empty values and repeats are
    // dropped, the first one winning. For example, {(3,"B"),(1,"A"),(2,"A")} gives ["A","B"].
    std::vector<std::pair<int, QString>> sorted = found;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& [n, value] : sorted) {
        if (!value.isEmpty() && !out.contains(value))
            out.append(value);
    }
    return out;
}

int numberAfter(const QString& key, const QString& prefix) {
    bool ok = false;
    // Key "ResultsOutputConnections12" with that prefix gives 12. An empty or non-numeric rest
    // gives -1, which readTrees skips.
    const int n = key.mid(prefix.size()).toInt(&ok);
    return ok ? n : -1;
}

QString cutPrefix(const QString& label, const QString& name) {
    const QString prefix = name.trimmed() + u' ';
    // Name "Cup" and label "Cup Damen" give "Damen". A label that is exactly "Cup " or does not
    // start with the prefix is kept whole, as is any label when the name is blank.
    if (!name.trimmed().isEmpty() && label.startsWith(prefix) && label.size() > prefix.size())
        return label.mid(prefix.size());
    return label;
}

}  // namespace

TemplateExport TemplateExport::readDiscipline(ws::DataRetrievalPortType& drs, int eventId,
                                              int disciplineId) {
    TemplateExport e;
    e.eventId_ = eventId;
    e.discipline_ = drs.getDisciplineInfo(disciplineId, 0, 0).Disciplin;
    QHash<int, QString> names;
    // When the service gives no discipline, it gets no name. disciplineAggregators and
    // disciplineTemplate then return empty results.
    if (e.discipline_)
        names.insert(disciplineId, e.discipline_->Name);
    e.readTrees(drs, drs.getResultAggregatorTree(disciplineId, 0), names);
    for (const ws::UiInfoKeyValuePair& p :
         drs.getUiInfos({ws::UiInfoKey{QString(), disciplineId}})) {
        if (!p.Key)
            continue;
        // An unknown result type name leaves resultType_ at its default. The height list is kept
        // untrimmed.
        if (p.Key->Key == QLatin1String("Disciplin_ResultType")) {
            if (const auto kind = ws::enumFromName<ws::ResultValueType>(p.Value.trimmed()))
                e.resultType_ = *kind;
        } else if (p.Key->Key == QLatin1String("Disciplin_ResultFormat")) {
            e.resultFormat_ = formatOf(p.Value.trimmed());
        } else if (p.Key->Key == QLatin1String("Disciplin_HeightList")) {
            e.heightList_ = p.Value;
        }
    }
    return e;
}

TemplateExport TemplateExport::readEvent(ws::DataRetrievalPortType& drs, int eventId) {
    TemplateExport e;
    e.eventId_ = eventId;
    QHash<int, QString> names;
    for (const ws::DisciplinType& d : drs.getDisciplines(eventId, std::nullopt, 0))
        names.insert(d.DisciplinID, d.Name);
    e.readTrees(drs, drs.getResultAggregatorTree(0, eventId), names);
    return e;
}

void TemplateExport::readTrees(ws::DataRetrievalPortType& drs,
                               const ws::getResultAggregatorTreeResponse& trees,
                               const QHash<int, QString>& disciplineNames) {
    // The trees are read first, because the UI info pass below needs providers_ and index_ to be
    // complete. All providers' UI infos are then fetched in one batched call.
    for (const ws::AggregatorTreeNodeType& root : trees)
        add(root, disciplineNames);
    for (const ws::GlobalParametersType& p : drs.getGlobalParameters(eventId_)) {
        // Cup parameters are left out. Keys are trimmed so that parametersOf can look them up by
        // referenced name.
        if (!p.Cup)
            globals_.insert(p.Key.trimmed(), p.Value);
    }
    if (providers_.empty())
        return;
    std::vector<ws::UiInfoKey> keys;
    for (const ExportProvider& p : providers_)
        keys.push_back({QString(), p.id});
    QHash<int, std::vector<std::pair<int, QString>>> offered;
    QHash<int, std::vector<std::pair<int, QString>>> taken;
    for (const ws::UiInfoKeyValuePair& p : drs.getUiInfos(keys)) {
        // UI infos for ids outside the snapshot are ignored.
        if (!p.Key || !index_.contains(p.Key->AssotiatedId))
            continue;
        ExportProvider& provider = providers_[index_.value(p.Key->AssotiatedId)];
        const QString& key = p.Key->Key;
        // A discipline keeps the name taken from disciplineNames, even when it has a "Label" UI
        // info.
        if (key == QLatin1String("Label") && !provider.discipline) {
            provider.label = p.Value;
        } else if (key == QLatin1String("ResAgg_VisAnalysis")) {
            provider.visAnalysis = p.Value.trimmed() == QLatin1String("true");
        } else if (key == QLatin1String("ResAgg_VisCertificate")) {
            provider.visCertificate = p.Value.trimmed() == QLatin1String("true");
        } else if (key.startsWith(kOutputConnections)) {
            // Numbered values are collected per provider and ordered only afterwards, so the order
            // in which infos arrive does not matter.
            if (const int n = numberAfter(key, kOutputConnections); n >= 0)
                offered[provider.id].emplace_back(n, p.Value);
        } else if (key.startsWith(kTopLevelConnection)) {
            if (const int n = numberAfter(key, kTopLevelConnection); n >= 0)
                taken[provider.id].emplace_back(n, p.Value);
        }
    }
    // Every provider gets both lists, which are empty when it has no numbered infos.
    for (ExportProvider& p : providers_) {
        p.outputLabels = numbered(offered.value(p.id));
        p.inputLabels = numbered(taken.value(p.id));
    }
}

void TemplateExport::add(const ws::AggregatorTreeNodeType& node,
                         const QHash<int, QString>& disciplineNames) {
    // A node reached under several parents is created only once. Its outputs are still merged from
    // every occurrence, without duplicates.
    if (!index_.contains(node.ID)) {
        ExportProvider p;
        p.id = node.ID;
        p.discipline = !node.AggregatorInfo;
        if (node.AggregatorInfo) {
            p.templateId = node.AggregatorInfo->TemplateID;
            p.parameters = node.AggregatorInfo->Parameters;
            p.inputs = node.AggregatorInfo->ConnectedAggregators;
        } else {
            p.label = disciplineNames.value(node.ID);
        }
        index_.insert(p.id, providers_.size());
        providers_.push_back(std::move(p));
    }
    for (const ws::AggregatorTreeNodeType& child : node.OutputConnections) {
        // The reference is fetched anew on each pass, because the recursive add appends to
        // providers_. That can reallocate the vector and invalidate a reference taken earlier.
        ExportProvider& self = providers_[index_.value(node.ID)];
        if (!contains(self.outputs, child.ID))
            self.outputs.push_back(child.ID);
        add(child, disciplineNames);
    }
}

const ExportProvider* TemplateExport::find(int id) const {
    const auto i = index_.constFind(id);
    // An unknown id gives null.
    return i == index_.cend() ? nullptr : &providers_[*i];
}

std::vector<int> TemplateExport::disciplineAggregators() const {
    std::vector<int> own;
    if (!discipline_)
        return own;
    std::vector<int> inside{discipline_->DisciplinID};
    // Tree order puts every provider before what it feeds, so one pass settles each one.
    for (const ExportProvider& p : providers_) {
        if (p.discipline)
            continue;
        // An aggregator belongs to the discipline only when it has inputs and each one is the
        // discipline or an aggregator already taken. With discipline 7, aggregator 10 with inputs
        // {7} is taken. Aggregator 11 with inputs {10, 20}, where 20 lies elsewhere, is not.
        const bool allInside =
            !p.inputs.empty() && std::all_of(p.inputs.begin(), p.inputs.end(),
                                             [&](int input) { return contains(inside, input); });
        if (allInside) {
            inside.push_back(p.id);
            own.push_back(p.id);
        }
    }
    return own;
}

templates::TExportParameters TemplateExport::parametersOf(
    const std::vector<int>& aggregators) const {
    templates::TExportParameters out;
    QSet<QString> seen;
    for (int id : aggregators) {
        // Callers pass only ids that came from providers_, so find never gives null here.
        for (const QString& text : find(id)->parameters) {
            const QString name = templates::TParameterName::referencedName(text);
            // A null name means the text references no parameter. Each name is taken once, in
            // first-seen order, with its global value or 0 when the event has none.
            if (name.isNull() || seen.contains(name))
                continue;
            seen.insert(name);
            out.Parameters.push_back({name, globals_.value(name, 0)});
        }
    }
    return out;
}

templates::TDisciplineTemplate TemplateExport::disciplineTemplate(
    const QHash<int, QString>& offered) const {
    templates::TDisciplineTemplate t;
    if (!discipline_)
        return t;
    ws::DisciplinInfoType info = *discipline_;
    // The template carries no age class of this event; an import supplies one through its request.
    info.AgeClassID = 0;
    t.DisciplinInfo = info;
    t.ResultType = resultType_;
    t.ResultFormat = resultFormat_;
    t.HeightList = heightList_;
    const std::vector<int> own = disciplineAggregators();
    t.GlobalParameters = parametersOf(own);

    // Local ids give the discipline 1, then its own aggregators 2, 3, ... in the order of own. For
    // example, own {10, 12} maps 10 to 2 and 12 to 3.
    QHash<int, int> local{{discipline_->DisciplinID, 1}};
    for (int id : own)
        local.insert(id, int(local.size()) + 1);
    // This recursive lambda takes itself as self. Only aggregators get AggregatorInfo; the
    // discipline node has none.
    const auto node = [&](const auto& self, int id) -> templates::TExportAggregatorTreeNodeType {
        const ExportProvider& p = *find(id);
        templates::TExportAggregatorTreeNodeType n;
        n.ID = local.value(id);
        if (!p.discipline) {
            ws::ResultAggregatorInstanceType a;
            a.TemplateID = p.templateId;
            a.Parameters = p.parameters;
            for (int input : p.inputs)
                a.ConnectedAggregators.push_back(local.value(input));
            n.AggregatorInfo = a;
            n.name = p.label;
            n.VisAnalysis = p.visAnalysis;
            n.VisCertificate = p.visCertificate;
        }
        QStringList labels = p.outputLabels;
        // The label typed in the window for this provider is added after the stored ones, unless
        // it is blank or already stored.
        if (const QString extra = offered.value(id).trimmed();
            !extra.isEmpty() && !labels.contains(extra)) {
            labels.append(extra);
        }
        for (const QString& l : labels)
            n.externalConnections.push_back({0, l});
        // Only children inside the template are followed. Outputs to aggregators fed from
        // elsewhere are left out.
        for (int child : p.outputs) {
            if (local.contains(child))
                n.OutputConnections.push_back(self(self, child));
        }
        return n;
    };
    t.OutputConnections = node(node, discipline_->DisciplinID);
    return t;
}

TemplateExport::LabelLinks TemplateExport::disciplineLinks(
    const QHash<int, QString>& offered) const {
    LabelLinks links;
    for (auto i = offered.cbegin(); i != offered.cend(); ++i) {
        const ExportProvider* p = find(i.key());
        const QString label = i.value().trimmed();
        // Only labels that are non-blank, for known ids, and not yet stored as outputs of that
        // provider become links to store.
        if (p != nullptr && !label.isEmpty() && !p->outputLabels.contains(label))
            links.offered[p->id].append(label);
    }
    return links;
}

std::vector<int> TemplateExport::evaluationAggregators(const std::vector<int>& chosen) const {
    QSet<int> wanted;
    // This is a depth-first closure over outputs, starting from the chosen ids. Disciplines and
    // unknown ids stop it, and wanted keeps shared children from being added twice.
    std::vector<int> pending(chosen.begin(), chosen.end());
    while (!pending.empty()) {
        const int id = pending.back();
        pending.pop_back();
        const ExportProvider* p = find(id);
        if (p == nullptr || p->discipline || wanted.contains(id))
            continue;
        wanted.insert(id);
        pending.insert(pending.end(), p->outputs.begin(), p->outputs.end());
    }
    std::vector<int> out;
    // The result follows providers_ order rather than the order of chosen, so local ids do not
    // depend on the click order.
    for (const ExportProvider& p : providers_) {
        if (wanted.contains(p.id))
            out.push_back(p.id);
    }
    return out;
}

std::vector<int> TemplateExport::externalInputs(const std::vector<int>& chosen) const {
    const std::vector<int> inside = evaluationAggregators(chosen);
    QSet<int> outside;
    for (int id : inside) {
        for (int input : find(id)->inputs) {
            if (!contains(inside, input))
                outside.insert(input);
        }
    }
    std::vector<int> out;
    // Providers outside the evaluation that feed it are listed in providers_ order, which keeps
    // label ids stable.
    for (const ExportProvider& p : providers_) {
        if (outside.contains(p.id))
            out.push_back(p.id);
    }
    return out;
}

QString TemplateExport::defaultInputLabel(int providerId) const {
    const ExportProvider* p = find(providerId);
    if (p == nullptr)
        return {};
    return p->outputLabels.isEmpty() ? p->label : p->outputLabels.first();
}

QString TemplateExport::inputLabel(int providerId, const QHash<int, QString>& inputLabels) const {
    const QString chosen = inputLabels.value(providerId).trimmed();
    // A label typed in the window wins. Otherwise the first stored output label is used, else the
    // provider's own label, which is the name for a discipline.
    return chosen.isEmpty() ? defaultInputLabel(providerId).trimmed() : chosen;
}

templates::TResultsTemplate TemplateExport::resultsTemplate(
    const std::vector<int>& chosen, const QString& name,
    const QHash<int, QString>& inputLabels) const {
    templates::TResultsTemplate t;
    const std::vector<int> inside = evaluationAggregators(chosen);
    t.GlobalParameters = parametersOf(inside);
    QHash<int, int> local;
    for (int id : inside)
        local.insert(id, int(local.size()) + 1);
    QHash<QString, int> labelIds;
    // Each distinct label gets one id, counting up from kFirstLabelId. Providers with the same
    // label share it: inputs labelled "Sprint", "Lauf", "Sprint" give 1000, 1001, 1000.
    for (int id : externalInputs(chosen)) {
        const QString label = inputLabel(id, inputLabels);
        if (!labelIds.contains(label))
            labelIds.insert(label, kFirstLabelId + int(labelIds.size()));
    }

    const auto node = [&](const auto& self, int id) -> templates::TExportAggregatorTreeNodeType {
        const ExportProvider& p = *find(id);
        templates::TExportAggregatorTreeNodeType n;
        n.ID = local.value(id);
        ws::ResultAggregatorInstanceType a;
        a.TemplateID = p.templateId;
        a.Parameters = p.parameters;
        // Inputs from inside map to local ids. Inputs from outside map to their label's id,
        // connected only once per node and recorded with that id in externalConnections.
        for (int input : p.inputs) {
            if (local.contains(input)) {
                a.ConnectedAggregators.push_back(local.value(input));
                continue;
            }
            const QString label = inputLabel(input, inputLabels);
            const int labelId = labelIds.value(label);
            if (!contains(a.ConnectedAggregators, labelId)) {
                a.ConnectedAggregators.push_back(labelId);
                n.externalConnections.push_back({labelId, label});
            }
        }
        n.AggregatorInfo = a;
        // The evaluation's name is cut from the front of each aggregator's label, so an import
        // under another name can prefix its own.
        n.name = cutPrefix(p.label, name);
        n.VisAnalysis = p.visAnalysis;
        n.VisCertificate = p.visCertificate;
        for (const QString& l : p.outputLabels)
            n.externalConnections.push_back({0, l});
        for (int child : p.outputs) {
            if (local.contains(child))
                n.OutputConnections.push_back(self(self, child));
        }
        return n;
    };
    templates::TExportAggregators roots;
    // Roots are aggregators without an input from inside. An aggregator fed by two aggregators
    // inside is emitted under each of them.
    for (int id : inside) {
        const ExportProvider& p = *find(id);
        const bool fedInside = std::any_of(p.inputs.begin(), p.inputs.end(),
                                           [&](int input) { return local.contains(input); });
        if (!fedInside)
            roots.Aggregators.push_back(node(node, id));
    }
    t.Inputs = roots;
    return t;
}

TemplateExport::LabelLinks TemplateExport::evaluationLinks(
    const std::vector<int>& chosen, const QHash<int, QString>& inputLabels) const {
    LabelLinks links;
    const std::vector<int> inside = evaluationAggregators(chosen);
    for (int id : inside) {
        const ExportProvider& p = *find(id);
        for (int input : p.inputs) {
            if (contains(inside, input))
                continue;
            const QString label = inputLabel(input, inputLabels);
            // Blank labels are skipped. They can be neither offered nor taken.
            if (label.isEmpty())
                continue;
            const ExportProvider* source = find(input);
            // The label becomes an offered link of the source unless it is stored or listed there
            // already. It becomes a taken link of this aggregator under the same rule, so repeated
            // exports add nothing twice.
            if (source != nullptr && !source->outputLabels.contains(label) &&
                !links.offered.value(input).contains(label)) {
                links.offered[input].append(label);
            }
            if (!p.inputLabels.contains(label) && !links.taken.value(id).contains(label))
                links.taken[id].append(label);
        }
    }
    return links;
}

void TemplateExport::storeLabels(ws::CompetitionManagementPortType& cms,
                                 ws::DataRetrievalPortType& drs, const LabelLinks& links) const {
    // For each provider with labels, numbering starts at the next free index for that prefix and
    // id. With free index 2, the labels ["A","B"] are written under keys ending 2 and 3. Ids not
    // in providers_ are not written.
    const auto store = [&](const QHash<int, QStringList>& labels, const QString& prefix) {
        for (const ExportProvider& p : providers_) {
            const QStringList list = labels.value(p.id);
            if (list.isEmpty())
                continue;
            int n = templates::getUIInfoFreeStartIndex(drs, prefix, p.id);
            for (const QString& label : list)
                cms.setUiInfo(prefix + QString::number(n++), label, p.id, false);
        }
    };
    store(links.offered, kOutputConnections);
    store(links.taken, kTopLevelConnection);
}

}  // namespace plj::client::parameters
