#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

namespace plj::client {

class DataViewTable;

// The compilation view's table as one HTML page ("HTML Publikation").
namespace ResultListHtml {

// What the page shows besides the table.
struct Page {
    // The compilation name; every "Urkunden/" is left out of the title.
    QString compilationName;
    QString eventName;
    QDate eventDate;
    QString place;
    // The style sheet, put into the page as it is.
    QString styleSheet;
    QDate today;
};

// The compilation name without any "Urkunden/" (case ignored).
QString title(const QString& compilationName);

// Text for the page: double quote, ampersand, angle brackets and backslash as character
// references, every other character as it is (the page is UTF-8).
QString escape(const QString& text);

// The style sheet file's lines trimmed and joined.
QString compactStyleSheet(const QString& fileText);

// The page, UTF-8 encoded: the header rows group consecutive providers of one source (an
// evaluation of several disciplines counts as "Gesamtwertung"); the data rows hold every
// column up to the last provider.
QByteArray page(const Page& page, const DataViewTable& table);

}  // namespace ResultListHtml

}  // namespace plj::client
