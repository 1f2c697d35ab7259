/*
 * Wraps a parsed evaluation template file. The base class keeps the file name and the hash of the
 * raw bytes, while the parsed TResultsTemplate comes from TTemplateFile::readResultsTemplate. load
 * reads the file and hands its bytes to the constructor, so a parse failure surfaces as the
 * ETemplateError thrown there. readProperty answers template paths from a static name table,
 * including a count of distinct aggregator ids.
 */
#include "client/templates/files/TResEvalTemplateWrapper.h"

#include <QSet>

#include "client/templates/expressions/TPropertyTable.h"
#include "client/templates/files/TTemplateFile.h"

namespace plj::client::templates {

namespace {

// Walks the aggregator tree depth first and adds each node's ID. A set is used because an
// aggregator fed by several inputs appears once under each of them with the same id.
void collectIds(const std::vector<TExportAggregatorTreeNodeType>& nodes, QSet<int>& ids) {
    for (const auto& n : nodes) {
        ids.insert(n.ID);
        collectIds(n.OutputConnections, ids);
    }
}

}  // namespace

TResEvalTemplateWrapper::TResEvalTemplateWrapper(QString fileName, QByteArrayView content)
    : TAbstractTemplateWrapper(std::move(fileName), content),
      content_(TTemplateFile::readResultsTemplate(content.toByteArray())) {
    // Name and DisplayName both publish this value, the template name from the base class.
    displayName_ = name();
}

std::unique_ptr<TResEvalTemplateWrapper> TResEvalTemplateWrapper::load(const QString& fileName) {
    return std::make_unique<TResEvalTemplateWrapper>(fileName, TTemplateFile::readAll(fileName));
}

std::optional<TPublishedValue> TResEvalTemplateWrapper::readProperty(const QString& name) const {
    using W = TResEvalTemplateWrapper;
    static const TPropertyTable<W> table{
        {"Name", [](const W& w) { return TPublishedValue::ofString(w.displayName()); }},
        {"DisplayName", [](const W& w) { return TPublishedValue::ofString(w.displayName()); }},
        {"FileName", [](const W& w) { return TPublishedValue::ofString(w.fileName()); }},
        {"TemplateName", [](const W& w) { return TPublishedValue::ofString(w.name()); }},
        {"SecureHash", [](const W& w) { return TPublishedValue::ofString(w.secureHash()); }},
        {"HashAlgorithm", [](const W& w) { return TPublishedValue::ofString(w.hashAlgorithm()); }},
        {"AggregatorCount",
         [](const W& w) {
             QSet<int> ids;
             // Inputs is always set here because readResultsTemplate rejects a file without it.
             // Example: if roots 1 and 3 both feed node 2, the tree holds four nodes but the ids
             // are {1,2,3}, so the count is 3.
             collectIds(w.content_.Inputs->Aggregators, ids);
             return TPublishedValue::ofInteger(ids.size());
         }},
    };
    return table.read(*this, name);
}

}  // namespace plj::client::templates
