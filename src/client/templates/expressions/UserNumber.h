#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace plj::client::templates {

// A decimal number typed or computed for the user, read in the user's number format.
inline std::optional<double> readUserNumber(const QString& text) {
    bool ok = false;
    const double v = QLocale().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// A number written into a template file: "." as decimal separator, never the user's format.
inline std::optional<double> readFileNumber(const QString& text) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// A whole number written into a template file; none when the text is not one.
inline std::optional<int> readFileInteger(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

}  // namespace plj::client::templates
