#pragma once

#include <QString>
#include <vector>

#include "server/exchange/ExchangeSchema.h"
#include "server/exchange/ExchangeValue.h"

namespace plj::server {

// What an event template leaves out: the participants and all that hangs on them. Objects of
// the participant kinds go, and with them every row that needs one of them (the export drops a
// row whose required reference it does not carry). The tables and rows below are participant
// data without such a reference.
class TemplateFilter {
public:
    static bool dropsKind(const QString& kind);
    static bool dropsTable(const QString& table);
    static bool dropsRow(const ExchangeSchema::Table& table, const std::vector<ExchangeValue>& row);
};

}  // namespace plj::server
