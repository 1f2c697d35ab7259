/*
 * Expands "$(...)" expressions in template texts using a list of registered functions. evaluate
 * finds each "$(" and its closing parenthesis with findClosing, evaluates the inner text with
 * evaluateExpression, then carries on with the rest of the text. evaluateExpression looks up the
 * function named after "#", splits its parameters with splitParameters and evaluates the text
 * after the call as the path. Each parameter may be a nested call, a quoted literal or plain text,
 * and evaluateParameter tells them apart. Syntax errors throw EExpressionParseException.
 */
#include "client/templates/expressions/TXMLEvaluator.h"

#include <algorithm>

#include "client/templates/expressions/TemplateErrors.h"

namespace plj::client::templates {

// Removes any function of the same name (case-sensitive) before adding, so each name is held at
// most once and the latest one wins. The evaluator owns the functions.
void TXMLEvaluator::registerFunction(std::unique_ptr<TEvalFunction> function) {
    std::erase_if(functions_, [&](const auto& f) { return f->name() == function->name(); });
    functions_.push_back(std::move(function));
}

// Exact, case-sensitive match; null when no function has the name. The pointer stays owned by the
// evaluator.
TEvalFunction* TXMLEvaluator::getFunctionForName(const QString& name) const {
    for (const auto& f : functions_) {
        if (f->name() == name)
            return f.get();
    }
    return nullptr;
}

// Returns the index of the ")" that closes a parenthesis opened before from, skipping parentheses
// inside quoted literals, or -1 when there is none. Example: on "#f(a)/x) y" from 0, "(" at 2
// raises depth to 1, ")" at 4 brings it back to 0, and ")" at 7 is returned.
qsizetype TXMLEvaluator::findClosing(const QString& text, qsizetype from) {
    int depth = 0;
    bool inLiteral = false;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A doubled quote toggles twice and so leaves the state unchanged, matching the escape
        // evaluateLiteral accepts.
        if (c == u'\'')
            inLiteral = !inLiteral;
        if (inLiteral)
            continue;
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            if (--depth < 0)
                return i;
        }
    }
    return -1;
}

// Example: "Age $(#f(a)/x) y" keeps "Age ", evaluates "#f(a)/x", then expands " y". The
// expression's result is appended as it is and never scanned for "$(" again; only the remaining
// text is.
QString TXMLEvaluator::evaluate(const QString& text) const {
    const qsizetype start = text.indexOf(QLatin1String("$("));
    if (start < 0)
        return text;
    QString result = text.left(start);
    const QString rest = text.mid(start + 2);
    const qsizetype close = findClosing(rest, 0);
    // A "$(" with no matching ")" after it throws rather than being kept as text.
    if (close < 0)
        throw EExpressionParseException(QStringLiteral("No closing sign found: ") + rest);
    result += evaluateExpression(rest.left(close));
    result += evaluate(rest.mid(close + 1));
    return result;
}

QString TXMLEvaluator::evaluateExpression(const QString& expression) const {
    const QString expr = expression.trimmed();
    // "$($)" yields a plain "$", which is how the sign itself is written.
    if (expr == QLatin1String("$"))
        return QStringLiteral("$");
    if (expr.isEmpty())
        throw EExpressionParseException(QStringLiteral("Error: expression is empty"));
    if (!expr.startsWith(u'#')) {
        throw EExpressionParseException(
            QStringLiteral("Error: expression must start with function: ") + expr);
    }
    // The name runs from after "#" to the first "(": "#current(AgeClass)/Name" gives "current",
    // with open at 8.
    const qsizetype open = expr.indexOf(u'(');
    if (open < 0)
        throw EExpressionParseException(QStringLiteral("Function has no starting brace: ") + expr);
    const QString name = expr.mid(1, open - 1);
    const TEvalFunction* function = getFunctionForName(name);
    if (function == nullptr)
        throw EExpressionParseException(QStringLiteral("Function not registered: ") + name);
    // The search starts just inside the call's own parenthesis, so the ")" found is the one
    // matching it: 17 in the example above.
    const qsizetype close = findClosing(expr, open + 1);
    if (close < 0)
        throw EExpressionParseException(QStringLiteral("No closing sign found: ") +
                                        expr.mid(open + 1));
    // An empty "()" gives no parameters, so it matches a function whose parameterCount is 0.
    const QStringList parameters = splitParameters(expr.mid(open + 1, close - open - 1));
    if (parameters.size() != function->parameterCount()) {
        throw EExpressionParseException(QStringLiteral("Function \"%1\" requires %2, found %3")
                                            .arg(name)
                                            .arg(function->parameterCount())
                                            .arg(parameters.size()));
    }
    // Everything after the call's ")" is the path, "/Name" in the example. It is trimmed, and a
    // "#" or quote at its start makes it a call or literal.
    const QString path = evaluateParameter(expr.mid(close + 1));
    return function->evaluate(parameters, path);
}

// Splits at commas outside literals and nested calls and evaluates each piece. Example: "'a,b',
// #f(x,y)" gives the literal a,b and the result of #f(x,y).
QStringList TXMLEvaluator::splitParameters(const QString& text) const {
    QStringList out;
    if (text.isEmpty())
        return out;
    bool inLiteral = false;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u'\'') {
            inLiteral = !inLiteral;
        } else if (!inLiteral && c == u'(') {
            // A nested call stays whole, commas inside it included.
            const qsizetype close = findClosing(text, i + 1);
            if (close < 0)
                throw EExpressionParseException(QStringLiteral("No closing sign found: ") +
                                                text.mid(i + 1));
            // Jumps to the nested call's ")"; the ++i below then moves past it.
            i = close;
        } else if (!inLiteral && c == u',') {
            out << evaluateParameter(text.mid(start, i - start));
            start = i + 1;
        }
        ++i;
    }
    // An odd number of quotes leaves the scan inside a literal.
    if (inLiteral)
        throw EExpressionParseException(QStringLiteral("Literal not closed: ") + text.mid(start));
    // The last piece is added only when text follows the final comma.
    if (start < text.size())
        out << evaluateParameter(text.mid(start));
    return out;
}

// A blank parameter becomes an empty, non-null string. A "#..." parameter is a call and a "'...'"
// one a literal; anything else, such as AgeClass, is returned trimmed as plain text.
QString TXMLEvaluator::evaluateParameter(const QString& parameter) const {
    const QString p = parameter.trimmed();
    if (p.isEmpty())
        return QString(QLatin1String(""));
    if (p.startsWith(u'#'))
        return evaluateExpression(p);
    if (p.startsWith(u'\''))
        return evaluateLiteral(p);
    return p;
}

// Strips the outer quotes and turns each doubled quote into one: "'it''s'" gives it's. A lone
// quote inside, or text after the closing quote, throws.
QString TXMLEvaluator::evaluateLiteral(const QString& literal) {
    if (literal.isEmpty())
        throw EExpressionParseException(QStringLiteral("Literal must not be empty"));
    if (!literal.startsWith(u'\'')) {
        throw EExpressionParseException(
            QStringLiteral("Literal must start with literal Sign \"'\": ") + literal);
    }
    // A single "'" passes the startsWith test but has size 1, so it is rejected here.
    if (literal.size() < 2 || !literal.endsWith(u'\'')) {
        throw EExpressionParseException(
            QStringLiteral("Literal has addtional character after closing literalSign: ") +
            literal);
    }
    const QString inner = literal.mid(1, literal.size() - 2);
    QString value;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner.at(i) != u'\'') {
            value += inner.at(i);
        } else if (i + 1 < inner.size() && inner.at(i + 1) == u'\'') {
            value += u'\'';
            ++i;
        } else {
            throw EExpressionParseException(
                QStringLiteral("Single \"'\" not allowed in literal string."));
        }
    }
    return value;
}

}  // namespace plj::client::templates
