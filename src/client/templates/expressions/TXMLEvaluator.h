#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "client/templates/expressions/TEvalFunction.h"

namespace plj::client::templates {

// Expands the expressions "$(...)" inside template texts by calling registered functions.
// Grammar: "$(" "#" name "(" parameters ")" path ")"; "$($)" is a dollar sign. Parameters
// are separated by commas; a parameter is a nested call ("#name(...)path"), a literal in
// single quotes ('' stands for one quote) or plain text.
class TXMLEvaluator {
public:
    TXMLEvaluator() = default;
    TXMLEvaluator(const TXMLEvaluator&) = delete;
    TXMLEvaluator& operator=(const TXMLEvaluator&) = delete;

    // Adds a function; one registered under the same name before is dropped.
    void registerFunction(std::unique_ptr<TEvalFunction> function);
    // The function of exactly this name (letter case counts), or null.
    TEvalFunction* getFunctionForName(const QString& name) const;

    // The text with every expression replaced by its value.
    QString evaluate(const QString& text) const;
    // The value of one expression, the text between "$(" and its closing parenthesis.
    QString evaluateExpression(const QString& expression) const;

    // Position of the parenthesis that closes an opening one just before text[from], or -1.
    // Single quotes delimit literals, inside which parentheses do not count.
    static qsizetype findClosing(const QString& text, qsizetype from);

private:
    QStringList splitParameters(const QString& text) const;
    QString evaluateParameter(const QString& parameter) const;
    static QString evaluateLiteral(const QString& literal);

    std::vector<std::unique_ptr<TEvalFunction>> functions_;
};

}  // namespace plj::client::templates
