#pragma once

#include <QString>
#include <QStringList>

#include "client/shell/Language.h"

namespace plj::client {

// What each column of a printed table shows for an item: the column headers (placeholders
// replaced by the edition's words) and one text per column from cell().
template <class Item>
class TObjectColMapper {
public:
    virtual ~TObjectColMapper() = default;

    void addHeader(const QString& header) { headers_.append(replaceLanguageString(header)); }
    int getCount() const { return int(headers_.size()); }
    QString getHeader(int index) const { return headers_.value(index); }
    const QStringList& getHeaders() const { return headers_; }
    QStringList getRow(const Item& item) const {
        QStringList row;
        for (int col = 0; col < getCount(); ++col)
            row.append(cell(item, col));
        return row;
    }

protected:
    virtual QString cell(const Item& item, int column) const = 0;

private:
    QStringList headers_;
};

}  // namespace plj::client
