/*
 * Resolves the competition-type and template folders under one program folder and lists their
 * files by extension. The competition-types folder must already exist, while the templates folder
 * is created on demand. Listing template files therefore does not throw for a missing folder.
 */
#include "client/templates/files/TTemplateFolders.h"

#include <QDir>

#include "client/platform/DataFolder.h"
#include "client/templates/expressions/TemplateErrors.h"

namespace plj::client::templates {

// An empty argument falls back to the folder given by DataFolder::path().
TTemplateFolders::TTemplateFolders(QString programFolder)
    : programFolder_(programFolder.isEmpty() ? DataFolder::path() : std::move(programFolder)) {}

QString TTemplateFolders::competitionTypesFolder() const {
    const QString path = QDir(programFolder_).absoluteFilePath(QStringLiteral("CompetitionTypes"));
    // Each call checks again and throws with the native-separator path, so every competition-type
    // listing fails the same way when the folder is missing.
    if (!QDir(path).exists()) {
        throw ETemplateError(
            QStringLiteral("Ordner für Veranstaltungstypen wurde nicht unter %1 gefunden.")
                .arg(QDir::toNativeSeparators(path)));
    }
    return path;
}

QString TTemplateFolders::templatesFolder() const {
    const QString path = QDir(programFolder_).absoluteFilePath(QStringLiteral("Templates"));
    // mkpath also succeeds when the folder already exists. Its result is not checked, so a folder
    // that cannot be created gives an empty listing later.
    QDir().mkpath(path);
    return path;
}

QStringList TTemplateFolders::files(const QString& folder, const QString& pattern) {
    const QDir dir(folder);
    QStringList out;
    // Keeps only readable regular files that match the wildcard pattern, sorted by name, and turns
    // each name into an absolute path.
    for (const QString& name : dir.entryList({pattern}, QDir::Files | QDir::Readable, QDir::Name)) {
        out << dir.absoluteFilePath(name);
    }
    return out;
}

QStringList TTemplateFolders::competitionTypeFiles() const {
    return files(competitionTypesFolder(), QStringLiteral("*.pct"));
}
QStringList TTemplateFolders::disciplineTemplateFiles() const {
    return files(templatesFolder(), QStringLiteral("*.pdt"));
}
QStringList TTemplateFolders::resultTemplateFiles() const {
    return files(templatesFolder(), QStringLiteral("*.prt"));
}
QStringList TTemplateFolders::documentationFiles() const {
    return files(templatesFolder(), QStringLiteral("*.pdf"));
}

}  // namespace plj::client::templates
