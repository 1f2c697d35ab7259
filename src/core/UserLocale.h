#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

namespace plj {

// Numbers as the user reads and types them: the decimal separator of the user's regional
// settings (QLocale()), never a thousands separator. Every user-facing number of the programs
// goes through here, so a test that sets QLocale::setDefault(QLocale::German) sees the same
// text a German user does.
class UserLocale {
public:
    UserLocale() = delete;

    static QChar decimalSeparator();

    // The value with exactly `decimals` decimals (0 to 15; outside that range it is clamped).
    static QString formatFixed(double value, int decimals);
    static QString formatInteger(qint64 value);

    // The text as a number with the user's separator; surrounding blanks are allowed, thousands
    // separators are not. Infinite and not-a-number results count as unreadable.
    static std::optional<double> parseNumber(QStringView text);
};

}  // namespace plj
