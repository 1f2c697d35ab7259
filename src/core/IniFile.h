#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace plj {

// The contents of a settings file: "[Section]" lines and "key=value" lines in Windows-1252.
//
// Everything the class does not change stays byte for byte as it was: comments (";"), blank
// lines, lines it does not understand, spacing and the line ending of every line. Lines may
// end in CR LF or LF; new lines get the ending of the file's first line (CR LF for a file
// without line breaks).
//
// Section and key names are compared without letter case and without surrounding blanks.
// A value is the text after the first "=" without surrounding blanks; a value enclosed in
// double quotes is read without them. setValue() adds such quotes when a value would
// otherwise not read back as written (surrounding blanks, or quotes of its own).
class IniFile {
public:
    IniFile() = default;

    static IniFile parse(QByteArrayView bytes);
    QByteArray serialize() const;

    // A missing file reads as an empty one. std::nullopt when the file exists but cannot be
    // read: writing then would replace content that was never seen.
    static std::optional<IniFile> load(const QString& path);
    // Replaces the file atomically where the folder allows it, otherwise writes it in place.
    // A missing folder is not created. False when the file could not be written.
    bool save(const QString& path) const;

    // The value of the first matching key in the first matching section that has it.
    std::optional<QString> value(QStringView section, QStringView key) const;

    // The following return whether the contents changed. Invalid names change nothing.

    // Sets the first matching key; a new key goes after the last key of the first matching
    // section (a new section at the end of the file). Line breaks in the value become blanks:
    // a value is one line.
    bool setValue(QStringView section, QStringView key, QStringView value);
    // Removes every matching key of every matching section.
    bool removeKey(QStringView section, QStringView key);
    // Removes every key of every matching section; the header, comments and blank lines stay.
    bool clearSection(QStringView section);

    // A section name must not be empty, contain "]" or a line break.
    static bool isValidSectionName(QStringView section);
    // A key must not be empty, contain "=" or a line break, or start with ";" or "[".
    static bool isValidKeyName(QStringView key);

private:
    enum class LineKind { Other, Section, Key };

    struct Line {
        QString text;    // without the line ending
        QString ending;  // "\r\n", "\n", or empty for a last line without one
        LineKind kind = LineKind::Other;
        QString name;  // section or key name, trimmed
    };

    static Line classify(QString text, QString ending);
    static QString normalizedName(QStringView name);
    static bool sameName(const QString& a, const QString& b);
    static QString readValue(const QString& lineText);
    static QString writtenValue(QStringView value);

    // Index of the first matching key line in a matching section, or -1.
    qsizetype findKey(const QString& section, const QString& key) const;
    // Removes the key lines of every matching section whose name satisfies keyMatches.
    bool removeKeyLines(const QString& section,
                        const std::function<bool(const QString&)>& keyMatches);
    void appendLine(QString text);

    QList<Line> lines_;
    QString newline_ = QStringLiteral("\r\n");
};

}  // namespace plj
