#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace plj::server {

// The participant table inside a zip archive as the registration portal packs its export: the
// first member whose name ends in ".csv" or ".txt". Only stored and deflated members are read,
// and no member larger than the limit is unpacked.
class ParticipantArchive {
public:
    static constexpr qsizetype kMaxTableBytes = 32 * 1024 * 1024;

    // The member's bytes, or std::nullopt with the reason in German.
    static std::optional<QByteArray> table(QByteArrayView zip, QString& reason);
};

}  // namespace plj::server
