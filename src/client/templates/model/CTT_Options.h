#pragma once

#include "client/templates/expressions/IXMLNode.h"
#include "client/templates/expressions/TPublishedObject.h"

namespace plj::client::templates {

// The "Options" of a competition type. Missing values count as off.
//
// Readable by template paths: none of its values (all truth values); the object itself is
// published for completeness.
class CTT_Options final : public TPublishedObject {
public:
    CTT_Options() = default;
    // The element may be null (no "Options").
    explicit CTT_Options(const IXMLNodePtr& element);

    // "EnableCopyDiscFeature" is "true" (letter case ignored).
    bool enableCopyDiscFeature = false;
    // "CopyDiscFeatureDefault" is "enabled" (letter case ignored).
    bool copyDiscFeatureDefault = false;
    // "CreateDocumentationOption" is "enabled" (letter case ignored).
    bool createDocumentationOption = false;

    std::optional<TPublishedValue> readProperty(const QString& name) const override;
};

}  // namespace plj::client::templates
