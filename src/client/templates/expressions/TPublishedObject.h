#pragma once

#include <QString>
#include <optional>

#include "client/templates/expressions/TPublishedValue.h"

namespace plj::client::templates {

// A template object whose properties template paths can read ("/Name",
// "/SelectedDisciplines[1]/Name"). Each class lists its readable properties in a comment.
class TPublishedObject {
public:
    virtual ~TPublishedObject() = default;

    // The value of the property `name` (letter case ignored), or none when the object has no
    // readable property of that name.
    virtual std::optional<TPublishedValue> readProperty(const QString& name) const = 0;
};

}  // namespace plj::client::templates
