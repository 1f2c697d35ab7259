/*
 * Builds the file paths of a certificate document from an evaluation name, passing the name
 * through makeSafeFileName first.
 */
#include "client/certdocs/CertDocPaths.h"

#include <QDir>
#include <QFileInfo>

#include "client/shell/CsvExport.h"

namespace plj::client::CertDocPaths {

QString dataFile(const QString& documentPath, const QString& evaluationName) {
    return QDir(QFileInfo(documentPath).absolutePath())
        .filePath(makeSafeFileName(evaluationName) + QStringLiteral(".csv"));
}

QString proposedDocument(const QString& folder, const QString& evaluationName,
                         const QString& extension) {
    // Only the part before the first "/" is used: "Hochsprung/U18" with ".docx" is built from
    // "Hochsprung", while dataFile uses the whole name. An empty folder returns the bare file
    // name.
    const QString head = evaluationName.section(QLatin1Char('/'), 0, 0);
    const QString name = makeSafeFileName(head) + extension;
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

}  // namespace plj::client::CertDocPaths
