/*
 * Turns a text into the sequence of Code 39 bar and space elements and measures the printed
 * symbol. Each character's wide/narrow pattern comes from the symbol table through widePattern.
 * encode frames the text with the start/stop character, expands every character into nine elements
 * with appendCharacter and puts a narrow gap between characters. symbolWidth computes the width of
 * that same layout without building it.
 */
#include "client/results/Code39.h"

#include "client/results/EBarcodeError.h"

namespace plj::client {

namespace {

// widePattern compares only the character and turns the flag string into booleans.
struct Symbol {
    char c;
    const char* wide;  // bar, space, bar, space, bar, space, bar, space, bar; "1" is wide
};

// clang-format off
constexpr Symbol kSymbols[] = {
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"},
    {'4', "000110001"}, {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"},
    {'8', "100100100"}, {'9', "001100100"},
    {'A', "100001001"}, {'B', "001001001"}, {'C', "101001000"}, {'D', "000011001"},
    {'E', "100011000"}, {'F', "001011000"}, {'G', "000001101"}, {'H', "100001100"},
    {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"},
    {'O', "100010010"}, {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"},
    {'S', "001000110"}, {'T', "000010110"},
    {'U', "110000001"}, {'V', "011000001"}, {'W', "111000000"}, {'X', "010010001"},
    {'Y', "110010000"}, {'Z', "011010000"}, {'-', "010000101"}, {'.', "110000100"},
    {' ', "011000100"}, {'*', "010010100"},
    {'$', "010101000"}, {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"},
};
// clang-format on

constexpr QChar kStartStop = QLatin1Char('*');

// Even indices become bars and odd ones spaces, so the nine elements start and end with a bar.
void appendCharacter(std::vector<Code39::Element>& out, QChar c) {
    const std::optional<std::array<bool, 9>> pattern = Code39::widePattern(c);
    if (!pattern)
        throw EBarcodeError(QStringLiteral("Encoding: Invalid Character: ") + c);
    for (int i = 0; i < 9; ++i)
        out.push_back({i % 2 == 0, (*pattern)[std::size_t(i)]});
}

}  // namespace

// Linear search of the table; a character not in it, lower-case letters among them, gives nothing.
std::optional<std::array<bool, 9>> Code39::widePattern(QChar c) {
    for (const Symbol& symbol : kSymbols) {
        if (c == QLatin1Char(symbol.c)) {
            std::array<bool, 9> pattern{};
            for (std::size_t i = 0; i < pattern.size(); ++i)
                pattern[i] = symbol.wide[i] == '1';
            return pattern;
        }
    }
    return std::nullopt;
}

std::vector<Code39::Element> Code39::encode(const QString& text) {
    std::vector<Element> out;
    // Nine elements plus one gap per character, for the text and the two start/stop characters.
    out.reserve(std::size_t(text.size() + 2) * 10);
    appendCharacter(out, kStartStop);
    for (const QChar c : text) {
        // A "*" inside the text would read as the end of the symbol.
        if (c == kStartStop)
            throw EBarcodeError(QStringLiteral("Encoding: Invalid Character: *"));
        out.push_back({false, false});
        appendCharacter(out, c);
    }
    out.push_back({false, false});
    appendCharacter(out, kStartStop);
    return out;
}

// Every character has six narrow and three wide elements, and the characters - 1 gaps are narrow.
// Example: "A" with narrow 1 and wide 3 counts three characters, giving 3 * 15 + 2 = 47.
int Code39::symbolWidth(const QString& text, int narrow, int wide) {
    const int characters = int(text.size()) + 2;
    return characters * (6 * narrow + 3 * wide) + (characters - 1) * narrow;
}

}  // namespace plj::client
