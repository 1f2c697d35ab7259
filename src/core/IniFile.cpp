/*
 * Keeps a Windows-1252 settings file as a list of lines. Each line holds its text, its own line
 * ending, a kind (section header, key or other) and a name. Because decoding and encoding
 * round-trip, serialize writes an unedited file back byte for byte. Section and key names are
 * normalized and compared without regard to case, and every header with a section's name is
 * searched. Edits change, insert or remove only the lines they concern, and new lines get the
 * file's first line ending.
 */
#include "core/IniFile.h"

#include "core/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace plj {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

QStringView trimmed(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    return text.sliced(begin, end - begin);
}

bool isLineBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

bool isQuoted(QStringView text) {
    return text.size() >= 2 && text.front() == u'"' && text.back() == u'"';
}

}  // namespace

IniFile IniFile::parse(QByteArrayView bytes) {
    const QString text = CodePage::windows1252().decode(bytes);
    IniFile ini;
    bool endingSeen = false;
    qsizetype start = 0;
    while (start < text.size()) {
        // Lines end at LF, and a CR right before it becomes part of the line's ending. Example:
        // "a\r\nb" gives "a" with ending CRLF and "b" with no ending; text ending in LF adds no
        // empty last line.
        const qsizetype newline = text.indexOf(u'\n', start);
        if (newline < 0) {
            ini.lines_.append(classify(text.sliced(start), QString()));
            break;
        }
        qsizetype end = newline;
        QString ending = QStringLiteral("\n");
        if (end > start && text[end - 1] == u'\r') {
            --end;
            ending = QStringLiteral("\r\n");
        }
        // The first line ending seen becomes the one used for every line the object adds later.
        if (!endingSeen) {
            ini.newline_ = ending;
            endingSeen = true;
        }
        ini.lines_.append(classify(text.sliced(start, end - start), std::move(ending)));
        start = newline + 1;
    }
    return ini;
}

QByteArray IniFile::serialize() const {
    QString text;
    for (const Line& line : lines_) {
        text += line.text;
        text += line.ending;
    }
    // Characters that Windows-1252 lacks are written as '?', the encoder's default replacement.
    return CodePage::windows1252().encode(text);
}

std::optional<IniFile> IniFile::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing file counts as empty settings, so a first save creates it; a file that exists
        // but cannot be opened or fully read gives nullopt.
        if (!QFileInfo::exists(path)) {
            return IniFile();
        }
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return parse(bytes);
}

bool IniFile::save(const QString& path) const {
    QSaveFile file(path);
    // A settings file shared by all users may be writable in a folder that is not; it is
    // then rewritten in place rather than not at all.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray bytes = serialize();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<QString> IniFile::value(QStringView section, QStringView key) const {
    const QString sectionName = normalizedName(section);
    const QString keyName = normalizedName(key);
    if (!isValidSectionName(sectionName) || !isValidKeyName(keyName)) {
        return std::nullopt;
    }
    // Invalid names match nothing; findKey returns the first matching key line in file order.
    const qsizetype index = findKey(sectionName, keyName);
    if (index < 0) {
        return std::nullopt;
    }
    return readValue(lines_[index].text);
}

bool IniFile::setValue(QStringView section, QStringView key, QStringView value) {
    const QString sectionName = normalizedName(section);
    const QString keyName = normalizedName(key);
    if (!isValidSectionName(sectionName) || !isValidKeyName(keyName)) {
        return false;
    }
    const QString written = writtenValue(value);

    // Example: "Name = alt" set to "neu" keeps "Name = " and gives "Name = neu"; set to an empty
    // value it becomes "Name =". false is returned when the line already holds the written value,
    // so callers learn whether the file changed.
    if (const qsizetype index = findKey(sectionName, keyName); index >= 0) {
        // Keep the key as spelled in the file and the spacing around "=".
        Line& line = lines_[index];
        const qsizetype equals = line.text.indexOf(u'=');
        qsizetype valueStart = equals + 1;
        while (valueStart < line.text.size() && isBlank(line.text[valueStart])) {
            ++valueStart;
        }
        if (valueStart == line.text.size() || written.isEmpty()) {
            valueStart = equals + 1;  // no blanks left dangling before or after an empty value
        }
        const QString text = line.text.left(valueStart) + written;
        if (text == line.text) {
            return false;
        }
        line.text = text;
        return true;
    }

    const QString keyLine = keyName + u'=' + written;
    qsizetype header = -1;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == LineKind::Section && sameName(lines_[i].name, sectionName)) {
            header = i;
            break;
        }
    }
    // A missing section is appended at the end. The last line first gets a line ending if it has
    // none and, unless it is blank, one blank line separates the new section from it.
    if (header < 0) {
        if (!lines_.isEmpty()) {
            if (lines_.last().ending.isEmpty()) {
                lines_.last().ending = newline_;
            }
            if (!trimmed(lines_.last().text).isEmpty()) {
                appendLine(QString());
            }
        }
        appendLine(u'[' + sectionName + u']');
        appendLine(keyLine);
        return true;
    }

    // After the section's last key; in a section without keys after its last non-blank line,
    // so blank lines that separate it from the next section stay below.
    qsizetype lastKey = -1;
    qsizetype lastNonBlank = header;
    for (qsizetype i = header + 1; i < lines_.size() && lines_[i].kind != LineKind::Section; ++i) {
        if (lines_[i].kind == LineKind::Key) {
            lastKey = i;
        }
        if (!trimmed(lines_[i].text).isEmpty()) {
            lastNonBlank = i;
        }
    }
    // Example: in "[A]\nx=1\n\n[B]" a new key for A goes right after "x=1", keeping the blank line
    // above [B]. The line before the insertion point gets an ending if it was the file's
    // unterminated last line.
    const qsizetype insertAt = (lastKey >= 0 ? lastKey : lastNonBlank) + 1;
    if (lines_[insertAt - 1].ending.isEmpty()) {
        lines_[insertAt - 1].ending = newline_;
    }
    lines_.insert(insertAt, classify(keyLine, newline_));
    return true;
}

// Removes every line of that key in every section with that name, not just the first, so a
// duplicate cannot reappear on the next value call.
bool IniFile::removeKey(QStringView section, QStringView key) {
    const QString sectionName = normalizedName(section);
    const QString keyName = normalizedName(key);
    if (!isValidSectionName(sectionName) || !isValidKeyName(keyName)) {
        return false;
    }
    return removeKeyLines(sectionName,
                          [&](const QString& name) { return sameName(name, keyName); });
}

bool IniFile::clearSection(QStringView section) {
    const QString sectionName = normalizedName(section);
    if (!isValidSectionName(sectionName)) {
        return false;
    }
    // Only key lines are removed; the header, comments and blank lines of the section stay.
    return removeKeyLines(sectionName, [](const QString&) { return true; });
}

bool IniFile::removeKeyLines(const QString& section,
                             const std::function<bool(const QString&)>& keyMatches) {
    bool inSection = false;
    bool removed = false;
    for (qsizetype i = 0; i < lines_.size();) {
        const Line& line = lines_[i];
        if (line.kind == LineKind::Section) {
            inSection = sameName(line.name, section);
        } else if (inSection && line.kind == LineKind::Key && keyMatches(line.name)) {
            lines_.removeAt(i);
            removed = true;
            continue;
        }
        ++i;
    }
    return removed;
}

bool IniFile::isValidSectionName(QStringView section) {
    const QStringView name = trimmed(section);
    // A ']' would end the header early when the file is read back, and CR or LF would split it
    // into two lines.
    return !name.isEmpty() && !name.contains(u']') && !name.contains(u'\r') &&
           !name.contains(u'\n');
}

bool IniFile::isValidKeyName(QStringView key) {
    const QStringView name = trimmed(key);
    // These are the characters classify reads differently: a leading ';' makes a comment, a
    // leading '[' a header, and an '=' would cut the name at the first one.
    return !name.isEmpty() && !name.startsWith(u';') && !name.startsWith(u'[') &&
           !name.contains(u'=') && !name.contains(u'\r') && !name.contains(u'\n');
}

IniFile::Line IniFile::classify(QString text, QString ending) {
    Line line{std::move(text), std::move(ending), LineKind::Other, QString()};
    const QStringView content = trimmed(line.text);
    if (content.startsWith(u';')) {
        return line;
    }
    // A '[' without a later ']' stays Other. A key needs a name before its '=', so "=x" is Other
    // as well.
    if (content.startsWith(u'[')) {
        // "[Name]", possibly followed by a comment.
        if (const qsizetype close = content.indexOf(u']'); close > 0) {
            line.kind = LineKind::Section;
            line.name = trimmed(content.sliced(1, close - 1)).toString();
        }
        return line;
    }
    if (const qsizetype equals = content.indexOf(u'='); equals > 0) {
        line.kind = LineKind::Key;
        line.name = trimmed(content.first(equals)).toString();
    }
    return line;
}

// The name as it ends up in the file: without surrounding blanks, and with characters outside
// Windows-1252 replaced, so that a name finds what writing the same name stored.
QString IniFile::normalizedName(QStringView name) {
    const CodePage& cp = CodePage::windows1252();
    // Example: a name containing 'ł', which Windows-1252 lacks, is looked up with '?' in its
    // place, just as serialize wrote it.
    return cp.decode(cp.encode(trimmed(name)));
}

bool IniFile::sameName(const QString& a, const QString& b) {
    // Names match regardless of case, so "Server" finds a key written as "SERVER".
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

QString IniFile::readValue(const QString& lineText) {
    QStringView value = trimmed(QStringView(lineText).sliced(lineText.indexOf(u'=') + 1));
    if (isQuoted(value)) {
        value = value.sliced(1, value.size() - 2);
    }
    return value.toString();
}

QString IniFile::writtenValue(QStringView value) {
    QString text = value.toString();
    for (QChar& c : text) {
        if (isLineBreak(c)) {
            c = u' ';
        }
    }
    // Line breaks become spaces so the value stays on its line. Quotes are added when blanks at
    // either end, or enclosing quotes, would otherwise be stripped by readValue. Example: " a" is
    // written as "" a"" and "x" in quotes gets a second pair, so both read back unchanged.
    if (!text.isEmpty() && (isBlank(text.front()) || isBlank(text.back()) || isQuoted(text))) {
        text = u'"' + text + u'"';
    }
    return text;
}

// Every section header with that name is searched in file order; -1 is returned when no key line
// matches.
qsizetype IniFile::findKey(const QString& section, const QString& key) const {
    bool inSection = false;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == LineKind::Section) {
            inSection = sameName(line.name, section);
        } else if (inSection && line.kind == LineKind::Key && sameName(line.name, key)) {
            return i;
        }
    }
    return -1;
}

void IniFile::appendLine(QString text) {
    lines_.append(classify(std::move(text), newline_));
}

}  // namespace plj
