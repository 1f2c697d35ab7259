#pragma once

#include <QString>

namespace plj::server {

// Maps a request path below the static prefix to a file of the webroot. Never a path
// outside the webroot (after resolving "..", links and the like), never a directory listing.
class StaticFiles {
public:
    explicit StaticFiles(QString webroot);

    // The file to serve, or an empty string when there is none (404).
    QString resolve(const QString& relativePath) const;
    static QString mimeType(const QString& file);

private:
    QString root_;  // canonical, without the closing "/"
};

}  // namespace plj::server
