/*
 * Converts ints, floats, bools, dates and times to and from xsd lexical text, independent of
 * locale. Floats are written in their shortest round-trip form, and NaN and infinities use the xsd
 * spellings. Dates and times accept and drop a zone suffix. Every parse leaves out untouched when
 * it returns false.
 */
#include "protocol/ScalarText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace plj::ws::scalar {
namespace {

template <class F>
QString floatText(F v) {
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    char buf[64];
    // Shortest text that reads back to the same value.
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

template <class F>
bool parseFloat(const QString& text, F& out) {
    const QByteArray s = text.trimmed().toLatin1();
    if (s == "NaN") {
        out = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    // "+INF" is accepted on reading, though floatText only ever writes "INF".
    if (s == "INF" || s == "+INF") {
        out = std::numeric_limits<F>::infinity();
        return true;
    }
    if (s == "-INF") {
        out = -std::numeric_limits<F>::infinity();
        return true;
    }
    const char* b = s.constData();
    const char* e = b + s.size();
    // from_chars rejects a leading '+', so it is skipped first; a lone "+" then leaves nothing and
    // fails.
    if (b != e && *b == '+')
        ++b;
    if (b == e)
        return false;
    // Only the decimal forms of xsd:double: digits, sign, ".", exponent.
    for (const char* p = b; p != e; ++p) {
        const char c = *p;
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
            return false;
    }
    F v{};
    const auto res = std::from_chars(b, e, v, std::chars_format::general);
    // Requiring the whole text to be consumed rejects trailing junk: "1.5.2" stops at the second
    // '.' and fails.
    if (res.ec != std::errc() || res.ptr != e)
        return false;
    out = v;
    return true;
}

// Strips an xsd time-zone suffix ("Z", "+01:00", "-05:00") from a date or time text.
QString withoutZone(const QString& s, int minLength) {
    if (s.endsWith(QLatin1Char('Z')))
        return s.left(s.size() - 1);
    // Demanding minLength + 6 characters keeps a bare date's own '-' from being taken as a zone
    // sign. "12:30:00+01:00" has 14 = 8 + 6 characters, '+' at index 8 and ':' at index 11, so it
    // becomes "12:30:00".
    if (s.size() >= minLength + 6) {
        const QChar sign = s.at(s.size() - 6);
        if ((sign == QLatin1Char('+') || sign == QLatin1Char('-')) &&
            s.at(s.size() - 3) == QLatin1Char(':')) {
            return s.left(s.size() - 6);
        }
    }
    return s;
}

}  // namespace

QString toText(int v) {
    return QString::number(v);
}
QString toText(double v) {
    return floatText(v);
}
QString toText(float v) {
    return floatText(v);
}
QString toText(bool v) {
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

QString toText(const QDate& v) {
    return v.isValid() ? v.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString toText(const QTime& v) {
    if (!v.isValid())
        return {};
    // Milliseconds are written only when non-zero, so whole seconds stay in the short "HH:mm:ss"
    // form.
    return v.msec() != 0 ? v.toString(QStringLiteral("HH:mm:ss.zzz"))
                         : v.toString(QStringLiteral("HH:mm:ss"));
}

bool parse(const QString& text, int& out) {
    const QByteArray s = text.trimmed().toLatin1();
    const char* b = s.constData();
    const char* e = b + s.size();
    if (b != e && *b == '+')
        ++b;
    if (b == e)
        return false;
    int v = 0;
    // Base 10 with '-' handled by from_chars; an out-of-range value gives an error code and
    // returns false instead of wrapping.
    const auto res = std::from_chars(b, e, v, 10);
    if (res.ec != std::errc() || res.ptr != e)
        return false;
    out = v;
    return true;
}

bool parse(const QString& text, double& out) {
    return parseFloat(text, out);
}
bool parse(const QString& text, float& out) {
    return parseFloat(text, out);
}

bool parse(const QString& text, bool& out) {
    const QString s = text.trimmed();
    // xsd:boolean also allows "1" and "0"; any other text, including "True", fails.
    if (s == QLatin1String("true") || s == QLatin1String("1")) {
        out = true;
        return true;
    }
    if (s == QLatin1String("false") || s == QLatin1String("0")) {
        out = false;
        return true;
    }
    return false;
}

bool parse(const QString& text, QDate& out) {
    const QString s = withoutZone(text.trimmed(), 10);
    // After the zone is dropped the text must be exactly "yyyy-MM-dd", ten characters.
    if (s.size() != 10)
        return false;
    const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return false;
    out = d;
    return true;
}

bool parse(const QString& text, QTime& out) {
    QString s = withoutZone(text.trimmed(), 8);
    if (s.size() < 8)
        return false;
    int msec = 0;
    if (s.size() > 8) {
        // Anything after the seconds must be a '.' followed by at least one digit, so "12:30:00."
        // fails.
        if (s.at(8) != QLatin1Char('.') || s.size() == 9)
            return false;
        QString frac = s.mid(9);
        for (QChar c : frac) {
            if (!c.isDigit())
                return false;
        }
        // Pads or cuts the fraction to three digits: ".5" becomes "500" (500 ms), ".123456"
        // becomes "123", so extra digits are truncated, not rounded.
        frac = (frac + QStringLiteral("00")).left(3);
        msec = frac.toInt();
        s = s.left(8);
    }
    // Only the "HH:mm:ss" part goes through QTime's parser; the milliseconds are added afterwards.
    QTime t = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
    if (!t.isValid())
        return false;
    out = t.addMSecs(msec);
    return true;
}

}  // namespace plj::ws::scalar
