#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace plj::client {

// The Code 39 symbology (ISO/IEC 16388) without check character: every character is five
// bars and four spaces, three of the nine elements wide; "*" starts and stops the symbol and
// a narrow space separates the characters.
class Code39 {
public:
    Code39() = delete;

    struct Element {
        bool bar = true;  // false: a space
        bool wide = false;
        bool operator==(const Element&) const = default;
    };

    // Wide (true) or narrow for the nine elements bar, space, bar, ... bar of one character;
    // nothing for a character outside the symbology.
    static std::optional<std::array<bool, 9>> widePattern(QChar c);

    // The elements of the whole symbol, start and stop characters included. Throws
    // EBarcodeError for a character outside the symbology (and for "*" inside the text).
    static std::vector<Element> encode(const QString& text);

    // Width of the symbol for the given element widths.
    static int symbolWidth(const QString& text, int narrow, int wide);
};

}  // namespace plj::client
