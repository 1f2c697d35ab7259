#pragma once

#include <QString>

namespace plj {

// The per-user folder in which every running client serves its local socket:
// $XDG_RUNTIME_DIR/PelloraRorare, or /tmp/PelloraRorare-<uid> when no runtime folder is set.
// A folder is only used when it is a real folder (not a link) owned by this user; it is made
// with mode 0700 and narrowed to 0700 when found wider, so no other user can reach a socket.
class InstanceDirectory {
public:
    // The folder, or an empty string when no safe folder exists. With create, a missing
    // folder is made; without, a missing folder gives an empty string.
    static QString path(bool create);

    // The rules above for one folder: true when it is (now) safe to use.
    static bool prepare(const QString& folder, bool create);

    // File name of the socket of the process pid inside the folder.
    static QString socketFileName(qint64 pid);
    // Whether a file name in the folder is a client socket by its name.
    static bool isSocketFileName(const QString& name);

    // Whether path is a local socket owned by this user (not following links).
    static bool isOwnSocket(const QString& path);
};

}  // namespace plj
