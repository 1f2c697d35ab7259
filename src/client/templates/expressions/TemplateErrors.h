#pragma once

#include <QString>
#include <stdexcept>

namespace plj::client::templates {

// Every error raised while reading or applying templates. The message is the text shown to
// the user; the derived kinds only let callers tell the error classes apart.
class ETemplateError : public std::runtime_error {
public:
    explicit ETemplateError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    const QString& message() const { return message_; }

private:
    QString message_;
};

#define PLJ_TEMPLATE_ERROR_KIND(Name, Base) \
    class Name : public Base {              \
    public:                                 \
        using Base::Base;                   \
    };

// Syntax of "$(...)" expressions and literals.
PLJ_TEMPLATE_ERROR_KIND(EExpressionParseException, ETemplateError)
// Evaluating a function: unknown parameters, path elements, indices.
PLJ_TEMPLATE_ERROR_KIND(EFunctionEvalException, ETemplateError)
// A path continues after it reached a number or a text.
PLJ_TEMPLATE_ERROR_KIND(EPathAfterLiteralError, ETemplateError)
// A path ends on an object instead of a value.
PLJ_TEMPLATE_ERROR_KIND(EPathNotLeadingToLiteralError, ETemplateError)
// A path element of the wrong kind (index on a value, no index on a list, unsupported kind).
PLJ_TEMPLATE_ERROR_KIND(EPropertyConvertError, ETemplateError)
// An index beyond the end of a list; ends the search of "exists".
PLJ_TEMPLATE_ERROR_KIND(EListError, ETemplateError)
// Boolean expressions written as XML elements.
PLJ_TEMPLATE_ERROR_KIND(EXMLBoolException, ETemplateError)
// An evaluation template none of whose inputs matches the disciplines given to it.
PLJ_TEMPLATE_ERROR_KIND(ENoFittingDisciplineException, ETemplateError)

#undef PLJ_TEMPLATE_ERROR_KIND

}  // namespace plj::client::templates
