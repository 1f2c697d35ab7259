#pragma once

#include <memory>
#include <vector>

#include "client/templates/expressions/TPropertyTable.h"
#include "client/templates/expressions/TemplateXml.h"
#include "client/templates/model/CTT_AbstractGPCSection.h"

namespace plj::client::templates {

// A section with entries that refer to template files ("Discipline" entries of
// "Disciplines", "ResultTemplate" entries of "ResultEvaluation"), as one age class sees it.
//
// Readable by template paths: those of the section and Entries (list), EntryCount.
template <class Entry>
class CTT_EntrySection : public CTT_AbstractGPCSection {
public:
    CTT_EntrySection(const IXMLNodePtr& section, const TXMLEvaluator* evaluator,
                     const QString& entryName) {
        readSectionPart(section, evaluator);
        for (const IXMLNodePtr& e : txml::children(section, entryName)) {
            entries_.push_back(std::make_unique<Entry>(e, evaluator));
        }
    }

    const std::vector<std::unique_ptr<Entry>>& entries() const { return entries_; }

    // The entry that refers to this file, or null.
    const Entry* entryFor(const TSecureHashFile& file) const {
        for (const auto& e : entries_) {
            if (e->matches(file))
                return e.get();
        }
        return nullptr;
    }

    std::optional<TPublishedValue> readProperty(const QString& name) const override {
        using T = CTT_EntrySection<Entry>;
        static const TPropertyTable<T> table{
            {"Entries",
             [](const T& t) {
                 std::vector<const TPublishedObject*> l;
                 for (const auto& e : t.entries_)
                     l.push_back(e.get());
                 return TPublishedValue::ofList(l);
             }},
            {"EntryCount",
             [](const T& t) { return TPublishedValue::ofInteger(qint64(t.entries_.size())); }},
        };
        if (auto v = table.read(*this, name))
            return v;
        return CTT_AbstractGPCSection::readProperty(name);
    }

private:
    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace plj::client::templates
