#pragma once

#include <QByteArrayView>
#include <QString>

namespace plj {

// The character set of a CSV file. Spreadsheet programs save "CSV" in the Windows code page,
// "CSV UTF-8" with a byte order mark. Text in Windows-1252 with any letter beyond ASCII is
// practically never valid UTF-8, so a file that is valid UTF-8 and has such letters (or the
// mark) is read as UTF-8; everything else as Windows-1252, where every byte is a character.
class CsvEncoding {
public:
    enum Kind { Windows1252, Utf8 };

    static Kind detect(QByteArrayView file);
    static QString decode(QByteArrayView cell, Kind kind);
    // The file without a UTF-8 byte order mark at its start.
    static QByteArrayView withoutByteOrderMark(QByteArrayView file);
};

}  // namespace plj
