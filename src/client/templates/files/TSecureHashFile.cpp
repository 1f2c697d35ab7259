/*
 * Computes the hash that identifies a template file once, at construction, so secureHash() never
 * touches the content again.
 */
#include "client/templates/files/TSecureHashFile.h"

#include <QCryptographicHash>

namespace plj::client::templates {

TSecureHashFile::TSecureHashFile(QString fileName, QByteArrayView content)
    : fileName_(std::move(fileName)), hash_(hashOf(content)) {}

// Builds SHA-1 as upper-case hex widened from Latin-1, which gives 40 characters in the same form
// that competition-type references compare against.
QString TSecureHashFile::hashOf(QByteArrayView content) {
    return QString::fromLatin1(
        QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex().toUpper());
}

}  // namespace plj::client::templates
