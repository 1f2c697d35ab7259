#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace plj {

namespace detail {
struct CodePageTables;
}

// A single-byte character set: every byte stands for exactly one character, so decoding
// never fails and decoding followed by encoding gives back the same bytes. Encoding replaces
// every character the set does not contain with one replacement byte (a character outside
// the Basic Multilingual Plane counts as one character).
//
// The two instances are immutable and may be used from any thread.
class CodePage {
public:
    // Windows-1252, the single-byte text of settings files. The five bytes the code page
    // leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 control characters
    // of the same value, as Windows treats them.
    static const CodePage& windows1252();
    // Code page 850, the DOS character set (Western European).
    static const CodePage& dos850();

    QString decode(QByteArrayView bytes) const;
    QByteArray encode(QStringView text, char replacement = '?') const;

private:
    explicit CodePage(const detail::CodePageTables& tables) : tables_(&tables) {}

    const detail::CodePageTables* tables_;
};

}  // namespace plj
