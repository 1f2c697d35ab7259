#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace plj::client::templates {

// A template file and the secure hash of its whole content, by which competition types
// refer to it: SHA-1 as 40 upper-case hexadecimal digits, algorithm name "SHA1".
class TSecureHashFile {
public:
    static inline const QString kAlgorithm = QStringLiteral("SHA1");

    TSecureHashFile(QString fileName, QByteArrayView content);
    virtual ~TSecureHashFile() = default;

    static QString hashOf(QByteArrayView content);

    const QString& fileName() const { return fileName_; }
    const QString& secureHash() const { return hash_; }
    const QString& hashAlgorithm() const { return kAlgorithm; }
    // Whether a reference (hash value, algorithm name) names this file; both compared exactly.
    bool matches(const QString& hashValue, const QString& algorithm) const {
        return hashValue == hash_ && algorithm == kAlgorithm;
    }

private:
    QString fileName_;
    QString hash_;
};

}  // namespace plj::client::templates
