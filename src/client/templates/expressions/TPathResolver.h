#pragma once

#include <QString>

namespace plj::client::templates {

class TPublishedObject;

// Resolves a template path ("/Name", "/SelectedDisciplines[2]/Name") on a template object to
// the text of the number or string it leads to.
class TPathResolver {
public:
    // Throws EFunctionEvalException, EPropertyConvertError, EListError, EPathAfterLiteralError
    // or EPathNotLeadingToLiteralError with the messages templates show to the user.
    static QString resolve(const TPublishedObject* start, const QString& path);
};

}  // namespace plj::client::templates
