/*
 * Formats and parses numbers with a QLocale built fresh on each call, so a changed default locale
 * takes effect at once.
 */
#include "core/UserLocale.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace plj {

namespace {

QLocale userLocale() {
    QLocale locale;
    // RejectGroupSeparator makes parsing fail on grouped input: with German settings "1.000" is
    // refused instead of read as 1000.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

}  // namespace

QChar UserLocale::decimalSeparator() {
    const QString separator = QLocale().decimalPoint();
    return separator.isEmpty() ? QLatin1Char('.') : separator.front();
}

QString UserLocale::formatFixed(double value, int decimals) {
    return userLocale().toString(value, 'f', std::clamp(decimals, 0, 15));
}

QString UserLocale::formatInteger(qint64 value) {
    return userLocale().toString(value);
}

std::optional<double> UserLocale::parseNumber(QStringView text) {
    bool ok = false;
    const double value = userLocale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace plj
