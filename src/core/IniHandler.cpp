/*
 * Wraps IniFile in one-call operations on a settings file path: each call loads the file, reads
 * from it or changes it, and for changes saves it again through modifyFile. Reads fall back to the
 * caller's default whenever the file cannot be read, the value is missing or, for integers, the
 * text does not parse. Writes skip the save when the change reports that nothing changed, and they
 * never touch a file that exists but could not be read.
 */
#include "core/IniHandler.h"

#include "core/IniFile.h"

#include <QLoggingCategory>

#include <limits>

namespace plj {

namespace {

Q_LOGGING_CATEGORY(lcIni, "plj.core.ini")

// Reads the file, applies change and writes the file back when change reports a change.
// A file that exists but cannot be read is left alone.
template <typename Change>
void modifyFile(const QString& file, Change change) {
    std::optional<IniFile> ini = IniFile::load(file);
    if (!ini) {
        qCWarning(lcIni) << "Settings file cannot be read, not written:" << file;
        return;
    }
    // Nothing changed (same value, missing key, invalid name): there is no save, so the file on
    // disk is not rewritten.
    if (!change(*ini)) {
        return;
    }
    if (!ini->save(file)) {
        qCWarning(lcIni) << "Settings file cannot be written:" << file;
    }
}

void warnIfInvalid(const QString& section, const QString& key) {
    // This only logs; IniFile itself refuses invalid names, so the write that follows changes
    // nothing and saves nothing.
    if (!IniFile::isValidSectionName(section) || !IniFile::isValidKeyName(key)) {
        qCWarning(lcIni) << "Invalid settings name, ignored:" << section << key;
    }
}

std::optional<int> parseInteger(QStringView text) {
    qsizetype pos = 0;
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+')) {
        pos = 1;
    }
    // Empty text, or "+" or "-" alone, has no digits.
    if (pos == text.size()) {
        return std::nullopt;
    }
    // Accumulated as a negative number, which has the larger range.
    long long result = 0;
    // Example: for "2147483648" the limit is -2147483647, and the digits reach -2147483648, which
    // is below it, so the text is out of range. "-2147483648" stays exactly at its limit INT_MIN
    // and is accepted.
    const long long limit = negative ? std::numeric_limits<int>::min()
                                     : -static_cast<long long>(std::numeric_limits<int>::max());
    for (; pos < text.size(); ++pos) {
        const char16_t c = text[pos].unicode();
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        result = result * 10 - (c - u'0');
        if (result < limit) {
            return std::nullopt;
        }
    }
    return static_cast<int>(negative ? result : -result);
}

}  // namespace

QString ReadIniStr(const QString& file, const QString& section, const QString& key,
                   const QString& def) {
    const std::optional<IniFile> ini = IniFile::load(file);
    if (!ini) {
        return def;
    }
    return ini->value(section, key).value_or(def);
}

void WriteIniStr(const QString& file, const QString& section, const QString& key,
                 const QString& value) {
    warnIfInvalid(section, key);
    modifyFile(file, [&](IniFile& ini) { return ini.setValue(section, key, value); });
}

int ReadIniInteger(const QString& file, const QString& section, const QString& key, int def) {
    const std::optional<IniFile> ini = IniFile::load(file);
    if (!ini) {
        return def;
    }
    const std::optional<QString> text = ini->value(section, key);
    if (!text) {
        return def;
    }
    return parseInteger(*text).value_or(def);
}

void WriteIniInteger(const QString& file, const QString& section, const QString& key, int value) {
    WriteIniStr(file, section, key, QString::number(value));
}

void RemoveIniItem(const QString& file, const QString& section, const QString& key) {
    modifyFile(file, [&](IniFile& ini) { return ini.removeKey(section, key); });
}

void ResetIniSection(const QString& file, const QString& section) {
    modifyFile(file, [&](IniFile& ini) { return ini.clearSection(section); });
}

}  // namespace plj
