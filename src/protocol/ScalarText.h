#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include "protocol/WsEnum.h"

// Text forms of the simple values on the wire (xsd lexical forms, "." as decimal separator,
// never the user's locale). parse() returns false when the text is not of the type.
namespace plj::ws::scalar {

QString toText(int v);
QString toText(double v);
QString toText(float v);
QString toText(bool v);
inline QString toText(const QString& v) {
    return v;
}
QString toText(const QDate& v);  // empty for a null date
QString toText(const QTime& v);  // empty for a null time
template <WsEnumeration E>
QString toText(E v) {
    return QString::fromLatin1(enumName(v));
}

bool parse(const QString& text, int& out);
bool parse(const QString& text, double& out);
bool parse(const QString& text, float& out);
bool parse(const QString& text, bool& out);
inline bool parse(const QString& text, QString& out) {
    out = text;
    return true;
}
bool parse(const QString& text, QDate& out);
bool parse(const QString& text, QTime& out);
template <WsEnumeration E>
bool parse(const QString& text, E& out) {
    const auto v = enumFromName<E>(text.trimmed());
    if (!v)
        return false;
    out = *v;
    return true;
}

// What a value of the type is called in an error message.
template <class T>
QString typeLabel() {
    if constexpr (std::is_same_v<T, int>)
        return QStringLiteral("ganze Zahl");
    else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>)
        return QStringLiteral("Zahl");
    else if constexpr (std::is_same_v<T, bool>)
        return QStringLiteral("Wahrheitswert");
    else if constexpr (std::is_same_v<T, QDate>)
        return QStringLiteral("Datum");
    else if constexpr (std::is_same_v<T, QTime>)
        return QStringLiteral("Uhrzeit");
    else if constexpr (WsEnumeration<T>)
        return QStringLiteral("Wert von %1").arg(QLatin1String(EnumNames<T>::kTypeName));
    else
        return QStringLiteral("Text");
}

}  // namespace plj::ws::scalar
