#pragma once

#include <QByteArrayView>
#include <QString>
#include <memory>

#include "client/imports/TImportRequest.h"

namespace plj::client {

// Turns a participant CSV file into an import request. The columns are given name, surname,
// team, age class and, optionally, year of birth, gender ("M"/"W") and club; the first row is
// the header. Rows with fewer than four cells, or with a team but no age class, are faulty;
// rows without a given name are passed over without being counted.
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
