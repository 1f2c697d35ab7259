#pragma once

#include <QString>

namespace plj::server {

// The file that holds the server's access key: its first line, in any form the key is
// accepted in. A missing file gets a new key (readable only by the server's user); a file
// whose text is not a key stops the server, since guessing would leave it open or locked.
class AccessKeyFile {
public:
    // The default place: the folder of the SQLite database, or the default database's folder
    // ($XDG_DATA_HOME/PelloraRorare) when the events live in PostgreSQL.
    static QString defaultPath(const QString& database);
    // The normalised key of path, creating the file with a fresh key when it does not exist.
    // Throws std::runtime_error with a German message when it cannot be read or written, or
    // holds no valid key.
    static QString loadOrCreate(const QString& path);
};

}  // namespace plj::server
