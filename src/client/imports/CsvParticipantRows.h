#pragma once

#include <QByteArrayView>
#include <QString>
#include <memory>

#include "client/imports/TImportRequest.h"

namespace plj::client {

// Turns a participant CSV file (its columns and rules: core/ParticipantCsv.h) into an import
// request.
class CsvParticipantRows {
public:
    struct Result {
        // Empty when the file was read; otherwise the reader's message, nothing collected.
        QString error;
        std::unique_ptr<TImportRequest> request;
        int valid = 0;
        int faulty = 0;
    };

    static Result collect(QByteArrayView file);
};

}  // namespace plj::client
