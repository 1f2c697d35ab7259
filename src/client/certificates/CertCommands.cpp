/*
 * Carries out the certificate-compilation requests for the communication thread. execute always
 * creates a TCertResponse. It then switches on the request kind to load available providers for an
 * event or a cup, list compilations, or store, modify or remove one through the web-service ports.
 * Available providers come from an aggregator tree built from the server's nodes and templates.
 * The tree is labelled and then flattened into TCertItem rows by listedNodes. Event rows then get
 * their source disciplines and age-class prefix from setSource.
 */
#include "client/certificates/CertCommands.h"

#include <QStringList>
#include <map>

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/certificates/TCertResponse.h"
#include "client/evaluation/AggregatorCommands.h"
#include "client/evaluation/TAggregatorTree.h"
#include "protocol/CupRetrievalPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/UiRetrievalPortType.h"
#include "protocol/UiStorePortType.h"

namespace plj::client::CertCommands {

namespace {

using namespace plj::ws;

QString url(TPLJWebServices service) {
    return TCompetitionUrlHolder::instance().getFullUrl(service);
}

std::unique_ptr<TAggregatorTree> modelTree(const getResultAggregatorTreeResponse& nodes,
                                           const getResultAggregatorsResponse& templates) {
    // The lookup holds templates by reference and searches it linearly, returning nullptr for an
    // unknown id. In both callers the tree is declared after templates, so it is destroyed first.
    return std::make_unique<TAggregatorTree>(
        std::nullopt,
        [&templates](int id) -> const ResultAggregatorTemplateType* {
            for (const auto& t : templates) {
                if (t.ID == id)
                    return &t;
            }
            return nullptr;
        },
        QList<int>{}, nodes);
}

void loadAvailable(DataRetrievalPortType& drs, const TCertRequest& req,
                   std::vector<TCertItem>& items) {
    const getResultAggregatorTreeResponse nodes = drs.getResultAggregatorTree(0, req.eventId);
    const getResultAggregatorsResponse templates =
        drs.getResultAggregators(req.eventId, std::nullopt, std::nullopt);
    const auto tree = modelTree(nodes, templates);
    tree->setLabelsToAggTree(AggregatorCommands::loadLabels(drs, nodes), 0);
    // Passing true drops nodes that belong to a cup.
    items = listedNodes(*tree, true);
    // Caches names per age-class id, so each distinct id costs one server call. An id whose answer
    // has no AgeClass is cached as an empty name.
    std::map<int, QString> ageClasses;
    const auto ageClassName = [&](int id) {
        auto at = ageClasses.find(id);
        if (at == ageClasses.end()) {
            const getAgeClassInfoResponse info = drs.getAgeClassInfo(id, 0, 0);
            at = ageClasses.emplace(id, info.AgeClass ? info.AgeClass->Name : QString()).first;
        }
        return at->second;
    };
    for (TCertItem& item : items)
        setSource(item, drs.getToplevelSourceDisciplines(item.providerId), ageClassName);
}

void loadCupAvailable(HttpTransport* httprio, DataRetrievalPortType& drs, const TCertRequest& req,
                      std::vector<TCertItem>& items, QString& cupName) {
    const auto crs = GetCupRetrievalPortType(false, url(CRS), httprio);
    if (const getCupResponse cup = crs->getCup(req.cupId); cup.cup)
        cupName = cup.cup->Name;
    const getCupAggregatorsResponse nodes = crs->getCupAggregators(req.cupId);
    const getResultAggregatorsResponse templates =
        drs.getResultAggregators(req.eventId, std::nullopt, std::nullopt);
    const auto tree = modelTree(nodes, templates);
    tree->setLabelsToAggTree(AggregatorCommands::loadLabels(drs, nodes), 0);
    // Cup nodes are kept here, and every row gets the fixed source "Cup" without disciplines or
    // age-class prefix.
    items = listedNodes(*tree, false);
    for (TCertItem& item : items)
        item.source = QStringLiteral("Cup");
}

TCertificate fromWire(const aggregatorCollectionType& c) {
    TCertificate certificate;
    certificate.id = c.Id;
    certificate.name = c.Name;
    certificate.providers = c.AggIds;
    certificate.orderIndices = c.SpecialOrderIndices;
    return certificate;
}

}  // namespace

// Nodes without an instance are always listed as "Leistungen". Others are skipped when
// certificates are set to No, and cup nodes are skipped when eventOnly is set. The parsed name is
// used only when a name exists and labels are loaded; otherwise the template name is used.
std::vector<TCertItem> listedNodes(const TAggregatorTree& tree, bool eventOnly) {
    std::vector<TCertItem> items;
    for (int i = 0; i < tree.getAggregatorCount(); ++i) {
        const TUiAggregator* node = tree.getAggregator(i);
        const bool own = !node->instance();
        if (!own && node->visCertificate() == TUiAggregator::No)
            continue;
        if (eventOnly && node->cupId() != 0)
            continue;
        TCertItem item;
        item.providerId = node->id();
        if (own)
            item.resultName = QStringLiteral("Leistungen");
        else if (!node->getName().isEmpty() && node->labelsLoaded())
            item.resultName = node->getParsedName();
        else
            item.resultName = node->getTemplateName();
        items.push_back(std::move(item));
    }
    return items;
}

void setSource(TCertItem& item, const std::vector<DisciplinType>& disciplines,
               const std::function<QString(int ageClassId)>& ageClassName) {
    QStringList names;
    QStringList fullNames;
    // Cleared first so a repeated call replaces the ids rather than appending to them.
    item.disciplineIds.clear();
    // Short names with a prefix are used only if every discipline shares one nonzero age class.
    // Example: A and B both in class 7 give source "A, B" and class 7's name as prefix. With B in
    // class 8, the source is the joined full names and the prefix is empty. An empty list takes
    // the second branch too.
    bool oneAgeClass = !disciplines.empty();
    for (const DisciplinType& d : disciplines) {
        names << d.Name;
        fullNames << d.FullName;
        item.disciplineIds.push_back(d.DisciplinID);
        if (d.AgeClassID == 0 || d.AgeClassID != disciplines.front().AgeClassID)
            oneAgeClass = false;
    }
    if (oneAgeClass) {
        item.source = names.join(QStringLiteral(", "));
        item.ageClassPrefix = ageClassName(disciplines.front().AgeClassID);
    } else {
        item.source = fullNames.join(QStringLiteral(", "));
        item.ageClassPrefix.clear();
    }
}

void execute(HttpTransport* httprio, const TCommRequest* request,
             std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    const auto& req = static_cast<const TCertRequest&>(*request);
    // The response is set before the null-thread check, so the caller gets a TCertResponse even
    // when nothing is fetched.
    auto* answer = new TCertResponse(req);
    response.reset(answer);
    if (curThread == nullptr)
        return;
    AggregatorCollectionInfoType info;
    // Built for every kind but read only by StoreNew and Save; the name is trimmed of surrounding
    // blanks.
    info.Name = req.name.trimmed();
    info.AggIds = req.providers;
    switch (req.kind) {
        case crk_Available: {
            const auto drs = GetDataRetrievalPortType(false, url(DRS), httprio);
            loadAvailable(*drs, req, answer->available);
            break;
        }
        case crk_CupAvailable: {
            const auto drs = GetDataRetrievalPortType(false, url(DRS), httprio);
            loadCupAvailable(httprio, *drs, req, answer->available, answer->cupName);
            break;
        }
        case crk_Compilations: {
            const auto uir = GetUiRetrievalPortType(false, url(UIR), httprio);
            // A nonzero cup id sends event id 0, so the query is scoped to either the cup or the
            // event.
            for (const aggregatorCollectionType& c :
                 uir->getAggregatorCollection(req.cupId != 0 ? 0 : req.eventId, req.cupId))
                answer->compilations.push_back(fromWire(c));
            break;
        }
        case crk_StoreNew: {
            const auto uis = GetUiStorePortType(false, url(UIS), httprio);
            const storeAggregatorCollectionResponse stored =
                uis->storeAggregatorCollection(req.cupId != 0 ? 0 : req.eventId, req.cupId, info);
            // Stays 0 when the server returns no new collection.
            answer->createdId =
                stored.newAggregatorCollection ? stored.newAggregatorCollection->Id : 0;
            break;
        }
        case crk_Save: {
            const auto uis = GetUiStorePortType(false, url(UIS), httprio);
            uis->modifyAggregatorCollection(req.collectionId, info);
            break;
        }
        case crk_Remove: {
            const auto uis = GetUiStorePortType(false, url(UIS), httprio);
            uis->removeAggregatorCollection(req.collectionId);
            break;
        }
    }
}

}  // namespace plj::client::CertCommands
