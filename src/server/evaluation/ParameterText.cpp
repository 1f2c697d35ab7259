/*
 * Classifies the text of an aggregator parameter and checks which names a global parameter may
 * take. parse tries a number first, then an attempt expression, then a name, bare or unwrapped
 * from "$(...)". A text that fits none of them stays Invalid.
 */
#include "server/evaluation/ParameterText.h"

#include <QLocale>
#include <cmath>

namespace plj::server {
namespace {

const QLatin1String kAttempts("#Versuche");

bool readsAsNumber(const QString& text, double* value = nullptr) {
    bool ok = false;
    // The C locale accepts only "." as a decimal separator, so "1,5" does not read as a number
    // here.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return false;
    if (value != nullptr)
        *value = v;
    return true;
}

}  // namespace

bool ParameterText::isValidName(const QString& name) {
    const QString t = name.trimmed();
    if (t.isEmpty())
        return false;
    // A German user types "1,5" for a number just as well.
    if (readsAsNumber(t) || readsAsNumber(QString(t).replace(QLatin1Char(','), QLatin1Char('.'))))
        return false;
    if (t.startsWith(kAttempts))
        return false;
    return !t.contains(QLatin1String("$(")) && !t.contains(QLatin1Char(')'));
}

ParameterText ParameterText::parse(const QString& text) {
    ParameterText p;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return p;
    double value = 0;
    if (readsAsNumber(t, &value)) {
        // A text that reads as a non-finite number is Invalid rather than a name.
        if (std::isfinite(value)) {
            p.form_ = Form::Number;
            p.number_ = value;
        }
        return p;
    }
    if (t.startsWith(kAttempts)) {
        const QString rest = t.mid(kAttempts.size());
        if (rest.size() < 2 || (rest[0] != QLatin1Char('+') && rest[0] != QLatin1Char('-')))
            return p;
        bool ok = false;
        const QString digits = rest.mid(1);
        const int n = digits.toInt(&ok);
        // toInt alone would also take a second sign, as in "#Versuche+-2". Requiring every
        // character to be a digit makes that text Invalid.
        for (QChar c : digits)
            ok = ok && c.isDigit();
        if (!ok)
            return p;
        p.form_ = Form::Attempts;
        p.attemptOffset_ = rest[0] == QLatin1Char('-') ? -n : n;
        return p;
    }
    QString name = t;
    if (t.startsWith(QLatin1String("$(")) && t.endsWith(QLatin1Char(')')))
        name = t.mid(2, t.size() - 3).trimmed();
    if (!isValidName(name))
        return p;
    p.form_ = Form::GlobalName;
    p.name_ = name;
    return p;
}

}  // namespace plj::server
