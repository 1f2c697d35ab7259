#pragma once

#include <QString>

namespace plj::server {

// The text of one aggregator parameter: a number ("." as decimal separator), an attempt
// expression ("#Versuche+n" / "#Versuche-n": the input's results per row plus or minus n), or
// the name of a global parameter, bare or as "$(name)".
class ParameterText {
public:
    enum class Form { Number, Attempts, GlobalName, Invalid };

    static ParameterText parse(const QString& text);

    // Whether a global parameter may carry the name: not blank, not something that reads as
    // a number or an attempt expression, and without "$(" or ")" (which would make the
    // reference to it ambiguous).
    static bool isValidName(const QString& name);

    Form form() const { return form_; }
    double number() const { return number_; }
    int attemptOffset() const { return attemptOffset_; }
    const QString& name() const { return name_; }

private:
    Form form_ = Form::Invalid;
    double number_ = 0;
    int attemptOffset_ = 0;
    QString name_;
};

}  // namespace plj::server
