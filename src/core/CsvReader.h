#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace plj {

// Reads semicolon-separated text as spreadsheet programs save it, byte by byte: cells may be
// quoted ("a;b", doubled "" for one quote), CR is dropped outside quotes, LF ends a row. The
// cells stay bytes; CsvEncoding decides how to turn them into text. Works on memory only, so
// any byte sequence can be fed to it.
class CsvReader {
public:
    using Row = QList<QByteArray>;

    struct Result {
        QList<Row> rows;
        // Empty when the text was read; otherwise the message for the user, and no rows.
        QString error;
        bool ok() const { return error.isEmpty(); }
    };

    static Result read(QByteArrayView bytes);
};

}  // namespace plj
