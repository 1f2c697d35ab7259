#pragma once

#include <memory>
#include <vector>

#include "client/templates/model/CTT_ResultPresentationType.h"

namespace plj::client::templates {

// The "ResultPresentations" section as one age class sees it.
//
// Readable by template paths: Presentations (list), PresentationCount.
class CTT_ResultPresentationsType final : public TPublishedObject {
public:
    explicit CTT_ResultPresentationsType(const IXMLNodePtr& section);

    const std::vector<std::unique_ptr<CTT_ResultPresentationType>>& presentations() const {
        return presentations_;
    }

    std::optional<TPublishedValue> readProperty(const QString& name) const override;

private:
    std::vector<std::unique_ptr<CTT_ResultPresentationType>> presentations_;
};

}  // namespace plj::client::templates
