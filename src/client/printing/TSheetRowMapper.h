#pragma once

#include "client/printing/TObjectColMapper.h"
#include "client/printing/TPrintTable.h"

namespace plj::client {

// The columns of a simple printed table: its header row, and each row's own cells.
class TSheetRowMapper final : public TObjectColMapper<TPrintRow> {
public:
    explicit TSheetRowMapper(const TPrintRow& header) {
        for (const QString& caption : header.cells)
            addHeader(caption);
    }

protected:
    QString cell(const TPrintRow& row, int column) const override {
        return row.cells.value(column);
    }
};

}  // namespace plj::client
