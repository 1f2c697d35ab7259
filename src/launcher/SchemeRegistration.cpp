/*
 * Registers the launcher as the current user's handler for its URL scheme, by writing a desktop
 * entry into the data folder and an association into mimeapps.list in the config folder, and
 * undoes both. withAssociation is a pure text edit: in the last [Default Applications] section it
 * adds, replaces or removes the line for the scheme's MIME type and leaves all other lines as they
 * are. All writes go through writeIfChanged, so an unchanged file is not rewritten and a changed
 * one is replaced atomically by QSaveFile.
 */
#include "launcher/SchemeRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QStandardPaths>

namespace plj::launcher {

namespace {

constexpr char kSection[] = "[Default Applications]";

// An argument of an Exec line: quoted, with the characters the quoting rules reserve
// escaped, then the backslashes escaped once more for the string value, and "%" doubled
// so it is not taken for a field code.
QByteArray execArgument(const QString& argument) {
    QByteArray quoted;
    // This works on UTF-8 bytes, so non-ASCII bytes pass through unchanged. Example: /opt/x$y
    // first becomes /opt/x\$y, then that backslash is doubled, and the result is wrapped in
    // quotes.
    for (char c : argument.toUtf8()) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted.replace("\\", "\\\\");
    quoted.replace("%", "%%");
    return '"' + quoted + '"';
}

bool writeIfChanged(const QString& path, const QByteArray& content) {
    QFile current(path);
    // An existing file with identical content counts as success without any write. A missing or
    // unreadable file falls through to the write.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == content)
        return true;
    current.close();
    // The parent folder may not exist yet, for example when there is no applications folder.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    // commit replaces the target only when every byte was written; otherwise the old file stays.
    return file.commit();
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool isSectionHeader(const QByteArray& line) {
    // Any line whose trimmed text begins with [ ends a section, whether or not it is a well-formed
    // header.
    return line.trimmed().startsWith('[');
}

}  // namespace

SchemeRegistration::SchemeRegistration(QString dataHome, QString configHome)
    : dataHome_(dataHome.isEmpty()
                    ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                    : std::move(dataHome)),
      configHome_(configHome.isEmpty()
                      ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                      : std::move(configHome)) {}

QString SchemeRegistration::desktopFilePath() const {
    return dataHome_ + QStringLiteral("/applications/") + QLatin1String(kDesktopFileName);
}

QString SchemeRegistration::mimeAppsPath() const {
    return configHome_ + QStringLiteral("/mimeapps.list");
}

QByteArray SchemeRegistration::desktopEntry(const QString& launcherPath) {
    QByteArray e;
    e += "[Desktop Entry]\n";
    e += "Type=Application\n";
    e += "Name=Pellora Zevave Webcallback\n";
    e += "Comment=URL:Pellora Zevave Webcallback\n";
    // %u is the desktop-entry field code for the single URL passed when the handler is invoked.
    e += "Exec=" + execArgument(launcherPath) + " %u\n";
    e += "Terminal=false\n";
    e += "NoDisplay=true\n";
    e += "MimeType=" + QByteArray(kMimeType) + ";\n";
    return e;
}

QByteArray SchemeRegistration::withAssociation(const QByteArray& mimeApps, bool present) {
    QList<QByteArray> lines = mimeApps.split('\n');
    // A trailing newline leaves an empty last element. Dropping it keeps the final join from
    // adding a blank line on every run.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QByteArray ours = kDesktopFileName;
    const QByteArray wanted = QByteArray(kMimeType) + '=' + ours;

    qsizetype section = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The scan runs to the end, so when there are several matching headers the last one is
        // used.
        if (lines.at(i).trimmed() == kSection)
            section = i;
    }
    if (section < 0) {
        // When there is no section, removal returns the input unchanged, byte for byte.
        if (!present)
            return mimeApps;
        // A blank line separates the new section from earlier content, unless the file already
        // ends with a blank line.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QByteArray();
        lines << QByteArray(kSection) << wanted;
        return lines.join('\n') + '\n';
    }
    qsizetype end = section + 1;
    // end becomes the index of the next header, or lines.size() when none follows.
    while (end < lines.size() && !isSectionHeader(lines.at(end)))
        ++end;

    bool placed = false;
    for (qsizetype i = section + 1; i < end;) {
        const QByteArray line = lines.at(i);
        const qsizetype eq = line.indexOf('=');
        // Lines without = and lines for other types pass through untouched.
        if (eq < 0 || line.left(eq).trimmed() != kMimeType) {
            ++i;
            continue;
        }
        if (present && !placed) {
            lines[i] = wanted;
            placed = true;
            ++i;
            continue;
        }
        if (present) {  // a second line for the same type would only confuse
            lines.removeAt(i);
            --end;
            continue;
        }
        // Removal takes only our entry out of the handler list.
        QList<QByteArray> handlers;
        bool mine = false;
        // Example: type=a.desktop;ours;b.desktop; keeps a.desktop and b.desktop and is written
        // back as type=a.desktop;b.desktop;, where ours stands for kDesktopFileName.
        for (const QByteArray& h : line.mid(eq + 1).split(';')) {
            mine = mine || h.trimmed() == ours;
            if (!h.trimmed().isEmpty() && h.trimmed() != ours)
                handlers << h.trimmed();
        }
        if (!mine) {
            ++i;
        } else if (handlers.isEmpty()) {
            // When ours was the only handler, the whole line goes. end shrinks so that the loop
            // still stops at the end of the section.
            lines.removeAt(i);
            --end;
        } else {
            lines[i] = QByteArray(kMimeType) + '=' + handlers.join(';') + ';';
            ++i;
        }
    }
    if (present && !placed) {
        qsizetype at = end;
        // The new line goes after the section's last non-blank line, ahead of the blank lines that
        // separate it from the next section.
        while (at > section + 1 && lines.at(at - 1).trimmed().isEmpty())
            --at;
        lines.insert(at, wanted);
    }
    return lines.join('\n') + '\n';
}

bool SchemeRegistration::registerLauncher(const QString& launcherPath) const {
    // The association is written only once the desktop entry is in place.
    if (!writeIfChanged(desktopFilePath(), desktopEntry(launcherPath)))
        return false;
    // A missing mimeapps.list reads as empty, so registering creates it with a new section.
    const QByteArray current = readAll(mimeAppsPath());
    return writeIfChanged(mimeAppsPath(), withAssociation(current, true));
}

bool SchemeRegistration::unregisterLauncher() const {
    bool ok = true;
    if (QFileInfo::exists(mimeAppsPath())) {
        const QByteArray current = readAll(mimeAppsPath());
        ok = writeIfChanged(mimeAppsPath(), withAssociation(current, false));
    }
    if (QFileInfo::exists(desktopFilePath()))
        ok = QFile::remove(desktopFilePath()) && ok;
    return ok;
}

}  // namespace plj::launcher
