/*
 * Maps a request path to a canonical file inside the webroot, falling back to index.html for
 * directories, and picks a Content-Type from the file suffix.
 */
#include "server/http/StaticFiles.h"

#include <QDir>
#include <QFileInfo>

namespace plj::server {

// If the webroot does not exist, canonicalFilePath is empty, and resolve then refuses every path.
StaticFiles::StaticFiles(QString webroot) : root_(QFileInfo(webroot).canonicalFilePath()) {}

QString StaticFiles::resolve(const QString& relativePath) const {
    // A path containing a NUL character is refused outright.
    if (root_.isEmpty() || relativePath.contains(QChar(0)))
        return {};
    QString rel = relativePath;
    if (rel.isEmpty() || rel.endsWith(QLatin1Char('/')))
        rel += QStringLiteral("index.html");
    const QString candidate = QDir::cleanPath(root_ + QLatin1Char('/') + rel);
    QFileInfo info(candidate);
    // For example, "docs" naming a directory is served as "docs/index.html"; if that index is
    // missing, the checks below give 404.
    if (info.isDir())
        info = QFileInfo(candidate + QStringLiteral("/index.html"));
    const QString canonical = info.canonicalFilePath();  // empty when missing; resolves links
    if (canonical.isEmpty() || !info.isFile())
        return {};
    // The check runs on the canonical path, so links leading out of the root are refused.
    // Appending "/" stops a sibling such as /srv/web2 from passing for the root /srv/web.
    if (!canonical.startsWith(root_ + QLatin1Char('/')))
        return {};
    return canonical;
}

// Suffixes are compared in lower case; any other suffix gets application/octet-stream.
QString StaticFiles::mimeType(const QString& file) {
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return QStringLiteral("text/html; charset=utf-8");
    if (suffix == QLatin1String("css"))
        return QStringLiteral("text/css; charset=utf-8");
    if (suffix == QLatin1String("js"))
        return QStringLiteral("text/javascript; charset=utf-8");
    if (suffix == QLatin1String("json"))
        return QStringLiteral("application/json");
    if (suffix == QLatin1String("png"))
        return QStringLiteral("image/png");
    if (suffix == QLatin1String("svg"))
        return QStringLiteral("image/svg+xml");
    if (suffix == QLatin1String("ico"))
        return QStringLiteral("image/x-icon");
    return QStringLiteral("application/octet-stream");
}

}  // namespace plj::server
