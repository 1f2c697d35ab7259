/*
 * Converts text to and from the timing system's one-byte character set using a single table of
 * character and byte pairs that both directions search.
 */
#include "client/timing/DosCharset.h"

#include <array>
#include <utility>

namespace plj::client::timing {

namespace {

constexpr std::array<std::pair<char16_t, unsigned char>, 9> kMap{{
    {u'ä', 0x84},
    {u'ö', 0x94},
    {u'ü', 0x81},
    {u'Ä', 0x8E},
    {u'Ö', 0x99},
    {u'Ü', 0x9A},
    {u'é', 0x82},
    {u'á', 0xA0},
    {u'ß', 0xE1},
}};

}  // namespace

QByteArray toDos(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    // The loop runs over UTF-16 units, so a character outside the basic plane yields two "?"
    // bytes, as does any unit from 256 up that the table lacks.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        char byte = '?';  // one byte per character keeps the fixed field widths
        bool mapped = false;
        for (const auto& [character, dos] : kMap) {
            if (character == u) {
                byte = char(dos);
                mapped = true;
                break;
            }
        }
        if (!mapped && u < 256)
            byte = char(u);
        out.append(byte);
    }
    return out;
}

QString fromDos(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        // A byte not in the table reads back as the character with the same code.
        QChar c(char16_t{byte});
        for (const auto& [character, dos] : kMap) {
            if (dos == byte) {
                c = QChar(character);
                break;
            }
        }
        out.append(c);
    }
    return out;
}

}  // namespace plj::client::timing
