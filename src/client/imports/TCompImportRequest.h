#pragma once

#include <QDate>
#include <QString>

#include "client/backend/TCommRequest.h"

namespace plj::client {

// An event file to import as a new event, with a new name and date when renamed.
class TCompImportRequest : public TCommRequest {
public:
    QString xml;
    bool templateImport = false;
    bool rename = false;
    QString name;
    QDate date;
};

}  // namespace plj::client
