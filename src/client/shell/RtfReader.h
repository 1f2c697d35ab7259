#pragma once

#include <QString>

class QTextDocument;

namespace plj::client {

// Reads the rich text of the hint files into a text document: paragraphs, line breaks,
// tabs, bold, italic, underline and font size, special characters (\'hh in the single-byte
// character set, \uN); tables of fonts, colours and styles, pictures, document information
// and other destinations are passed over. A text that is not rich text is taken as plain
// text. Nothing in the text is ever run or fetched.
class RtfReader {
public:
    static void load(QTextDocument* document, const QString& text);
    // The plain text of rich text (for tests and logging).
    static QString toPlainText(const QString& text);
};

}  // namespace plj::client
