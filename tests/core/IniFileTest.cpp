/*
 * Tests IniFile, an in-memory INI document parsed from bytes and serialized back. Parsing and then
 * serializing reproduces the input byte for byte, even malformed lines, so edits may touch only
 * the lines they change. The tests cover lookup rules, where edits are placed and which line
 * ending they use, rejection of names the format cannot hold, and value round trips. All text
 * passes through Windows-1252, so characters outside it come back as '?'.
 */
#include "core/IniFile.h"

#include "core/CodePage.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace plj {
namespace {

// Encodes the test text to Windows-1252 bytes so cases can be written with literal umlauts.
IniFile parseText(const QString& text) {
    return IniFile::parse(CodePage::windows1252().encode(text));
}

QString serializeText(const IniFile& ini) {
    return CodePage::windows1252().decode(ini.serialize());
}

TEST(IniFile, ParsesAndSerializesWithoutChange) {
    const QString texts[] = {
        u""_qs,
        u"[A]\r\nk=v\r\n"_qs,
        u"[A]\nk=v"_qs,
        u"; only a comment\n\n\n"_qs,
        u"garbage \x01\x7F\u0081 line\r\n[A\r\n=x\r\n[]\r\n  [B] ;c\r\n"_qs,
        u"[A]\r\na=1\nb=2\r\n\n"_qs,
        u"stray\rcarriage return\n"_qs,
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QByteArray bytes = CodePage::windows1252().encode(text);
        // The comparison is on bytes, so kept line endings, a missing final line break, a stray CR
        // and unparseable lines all have to survive.
        EXPECT_EQ(IniFile::parse(bytes).serialize(), bytes);
    }
}

TEST(IniFile, FindsValues) {
    // A header followed by a comment still opens a section. "[Unclosed" without ']' opens none, so
    // y stays in Quotes.
    const IniFile ini = parseText(
        u"; settings\n"
        "orphan=before any section\n"
        "[Application]\n"
        "exec = /opt/plj/PelloraRorare  \r\n"
        "Name=\"  quoted  \"\n"
        "Empty=\n"
        "Eq=a=b\n"
        " Spaced Key =  v \t\n"
        ";commented=1\n"
        "no equals sign\n"
        "[Größe]\n"
        "Ärger=1\n"
        "[Dup]\n"
        "k=first\n"
        "k=second\n"
        "[Other] ; trailing comment\n"
        "x=1\n"
        "[dup]\n"
        "later=2\n"
        "k=third\n"
        "[Quotes]\n"
        "single=\"\n"
        "two=\"\"\n"
        "inner=a\"b\"\n"
        "half=\"abc\n"
        "apostrophes='abc'\n"
        "[Unclosed\n"
        "y=still Quotes\n"_qs);

    struct Case {
        const char16_t* section;
        const char16_t* key;
        std::optional<QString> expected;
    };
    // Names match ignoring letter case, umlauts included, and ignoring surrounding blanks. Values
    // are trimmed, but double quotes enclosing the whole value are removed and keep the inner
    // blanks, as with Name. Not found: a key before any section, a commented key, a line without
    // '=', and a key from another section.
    const Case cases[] = {
        {u"Application", u"exec", u"/opt/plj/PelloraRorare"_qs},
        {u"APPLICATION", u"EXEC", u"/opt/plj/PelloraRorare"_qs},
        {u"  Application ", u" exec\t", u"/opt/plj/PelloraRorare"_qs},
        {u"Application", u"Name", u"  quoted  "_qs},
        {u"Application", u"Empty", u""_qs},
        {u"Application", u"Eq", u"a=b"_qs},
        {u"application", u"spaced key", u"v"_qs},
        {u"Application", u"commented", std::nullopt},
        {u"Application", u";commented", std::nullopt},
        {u"Application", u"no equals sign", std::nullopt},
        {u"Application", u"orphan", std::nullopt},
        {u"Application", u"x", std::nullopt},
        {u"grÖße", u"äRGER", u"1"_qs},
        {u"Dup", u"k", u"first"_qs},
        {u"DUP", u"later", u"2"_qs},
        {u"Other", u"x", u"1"_qs},
        {u"Quotes", u"single", u"\""_qs},
        {u"Quotes", u"two", u""_qs},
        {u"Quotes", u"inner", u"a\"b\""_qs},
        {u"Quotes", u"half", u"\"abc"_qs},
        {u"Quotes", u"apostrophes", u"'abc'"_qs},
        {u"Quotes", u"y", u"still Quotes"_qs},
        {u"Missing", u"x", std::nullopt},
        {u"", u"orphan", std::nullopt},
        {u"Application", u"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("[%1] %2")
                         .arg(QStringView(c.section), QStringView(c.key))
                         .toStdString());
        // In [Dup] the first k wins over the later [dup] with k=third, yet later from that
        // repeated section is still found, so repeated sections are searched together. Empty names
        // find nothing.
        EXPECT_EQ(ini.value(c.section, c.key), c.expected);
    }
}

TEST(IniFile, EditsOnlyWhatItMust) {
    struct Case {
        const char* what;
        QString before;
        std::function<bool(IniFile&)> edit;
        QString after;
    };
    // The text after '=' is replaced: " Key = old " becomes " Key = new", keeping the key's
    // spelling and the blanks around '=', while "k =   " with no value becomes "k =v". New keys go
    // after the last key of the first matching section, before trailing blank lines.
    const Case cases[] = {
        {"replace keeps key spelling and spacing", u"[A]\r\n Key = old \r\n"_qs,
         [](IniFile& i) { return i.setValue(u"a", u"KEY", u"new"); }, u"[A]\r\n Key = new\r\n"_qs},
        {"replace with empty value", u"[A]\nk = v\n"_qs,
         [](IniFile& i) { return i.setValue(u"A", u"k", u""); }, u"[A]\nk =\n"_qs},
        {"replace an empty value", u"[A]\nk =   \n"_qs,
         [](IniFile& i) { return i.setValue(u"A", u"k", u"v"); }, u"[A]\nk =v\n"_qs},
        {"replace first of duplicate keys", u"[A]\nk=1\nk=2\n"_qs,
         [](IniFile& i) { return i.setValue(u"A", u"K", u"3"); }, u"[A]\nk=3\nk=2\n"_qs},
        {"replace in umlaut section", u"[Größe]\nÄrger=1\n"_qs,
         [](IniFile& i) { return i.setValue(u"gRÖßE", u"äRGER", u"2"); }, u"[Größe]\nÄrger=2\n"_qs},
        {"new key after the last key, before blank lines", u"[A]\na=1\n\n[B]\nb=2\n"_qs,
         [](IniFile& i) { return i.setValue(u"A", u"c", u"3"); },
         u"[A]\na=1\nc=3\n\n[B]\nb=2\n"_qs},
        {"new key after a trailing comment of a keyless section", u"[A]\n; about A\n\n[B]\n"_qs,
         [](IniFile& i) { return i.setValue(u"A", u"k", u"v"); },
         u"[A]\n; about A\nk=v\n\n[B]\n"_qs},
        {"new key goes to the first of repeated sections", u"[A]\na=1\n[B]\n[a]\nb=2\n"_qs,
         [](IniFile& i) { return i.setValue(u"A", u"c", u"3"); },
         u"[A]\na=1\nc=3\n[B]\n[a]\nb=2\n"_qs},
        {"new key at the end of a file without final line break", u"[A]\na=1"_qs,
         [](IniFile& i) { return i.setValue(u"A", u"b", u"2"); }, u"[A]\na=1\nb=2\n"_qs},
        {"new section after a blank line", u"[A]\r\na=1\r\n"_qs,
         [](IniFile& i) { return i.setValue(u"B", u"b", u"2"); },
         u"[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n"_qs},
        {"new section after an existing blank line", u"[A]\na=1\n\n"_qs,
         [](IniFile& i) { return i.setValue(u"B", u"b", u"2"); }, u"[A]\na=1\n\n[B]\nb=2\n"_qs},
        {"new section in a file without final line break", u"[A]\na=1"_qs,
         [](IniFile& i) { return i.setValue(u"B", u"b", u"2"); }, u"[A]\na=1\n\n[B]\nb=2\n"_qs},
        {"new section in an empty file uses CR LF", u""_qs,
         [](IniFile& i) { return i.setValue(u" A ", u" k ", u"v"); }, u"[A]\r\nk=v\r\n"_qs},
        {"the first line ending decides", u"[A]\r\na=1\nb=2\n"_qs,
         [](IniFile& i) { return i.setValue(u"A", u"c", u"3"); }, u"[A]\r\na=1\nb=2\nc=3\r\n"_qs},
        {"same value changes nothing", u"[A]\nk = v\n"_qs,
         [](IniFile& i) { return !i.setValue(u"a", u"K", u"v"); }, u"[A]\nk = v\n"_qs},
        {"line breaks in a value become blanks", u"[A]\n"_qs,
         [](IniFile& i) { return i.setValue(u"A", u"k", u"x\r\n[B]\r\nevil=1"); },
         u"[A]\nk=x  [B]  evil=1\n"_qs},
        {"remove every occurrence of the key", u"[A]\nk=1\n; note\nK=2\n[B]\nk=3\n[a]\nk = 4\n"_qs,
         [](IniFile& i) { return i.removeKey(u"A", u"k"); }, u"[A]\n; note\n[B]\nk=3\n[a]\n"_qs},
        {"remove the last line", u"[A]\na=1\nk=1"_qs,
         [](IniFile& i) { return i.removeKey(u"A", u"k"); }, u"[A]\na=1\n"_qs},
        {"remove a missing key changes nothing", u"[A]\nk=1\n"_qs,
         [](IniFile& i) { return !i.removeKey(u"B", u"k") && !i.removeKey(u"A", u"x"); },
         u"[A]\nk=1\n"_qs},
        {"clear keeps header, comments and other sections",
         u"; top\r\n[A]\r\na=1\r\n; keep\r\n\r\nb=2\r\n[B]\r\nc=3\r\n[a]\r\nd=4\r\n"_qs,
         [](IniFile& i) { return i.clearSection(u"a"); },
         u"; top\r\n[A]\r\n; keep\r\n\r\n[B]\r\nc=3\r\n[a]\r\n"_qs},
        {"clear a missing section changes nothing", u"[A]\na=1\n"_qs,
         [](IniFile& i) { return !i.clearSection(u"B"); }, u"[A]\na=1\n"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // removeKey and clearSection act on every section whose name matches, [A] and [a] alike,
        // and leave headers, comments and blank lines in place.
        IniFile ini = parseText(c.before);
        // Cases that expect no change negate the result inside the lambda, so true there means the
        // call reported nothing changed.
        EXPECT_TRUE(c.edit(ini));
        // A new section gets a blank line before it unless one is already there. It uses the
        // file's first line ending, or CR LF in an empty file. Each CR and LF in a value becomes
        // one blank, so "x\r\n[B]\r\nevil=1" is written as "x  [B]  evil=1" and cannot start a
        // section.
        EXPECT_EQ(serializeText(ini), c.after);
    }
}

TEST(IniFile, RejectsNamesTheFileCannotHold) {
    const QString before = u"[A]\nk=1\n"_qs;
    // Rejected names: empty or blank names, line breaks in either name, ']' in a section name, and
    // keys containing '=' or starting with ';' or '['.
    const std::pair<const char16_t*, const char16_t*> names[] = {
        {u"", u"k"},  {u"  ", u"k"},  {u"A]", u"k"}, {u"A\nB", u"k"}, {u"A", u""},
        {u"A", u" "}, {u"A", u"k=1"}, {u"A", u";k"}, {u"A", u"[k"},   {u"A", u"k\r\nx"},
    };
    for (const auto& [section, key] : names) {
        SCOPED_TRACE(
            QStringLiteral("[%1] %2").arg(QStringView(section), QStringView(key)).toStdString());
        // A fresh copy per case shows that each rejected call leaves the text unchanged and reads
        // as not found.
        IniFile ini = parseText(before);
        EXPECT_FALSE(ini.setValue(section, key, u"x"));
        EXPECT_FALSE(ini.removeKey(section, key));
        EXPECT_EQ(ini.value(section, key), std::nullopt);
        EXPECT_EQ(serializeText(ini), before);
    }
    // Blanks around a section name, non-ASCII letters, '.' and '#' are accepted.
    EXPECT_TRUE(IniFile::isValidSectionName(u" Größe "));
    EXPECT_TRUE(IniFile::isValidKeyName(u"server.url#2"));
}

TEST(IniFile, ValuesReadBackAsWritten) {
    const QString values[] = {
        u""_qs,         u"plain"_qs,    u"  leading"_qs, u"trailing\t"_qs,
        u" both "_qs,   u"\"q\""_qs,    u"\""_qs,        u"\"\""_qs,
        u"\"open"_qs,   u"a=b"_qs,      u"; x"_qs,       u"[x]"_qs,
        u"'single'"_qs, u"Müller €"_qs, u"\" x \""_qs,   u"C:\\Programme\\PLJ\\"_qs,
    };
    // Every value must read back identical both from memory and after serialize and parse. This
    // includes edge blanks, quotes, '=', ';' and brackets, so setValue has to write them in a form
    // that parsing turns back into the same text, for example " both " despite the trimming
    // applied to plain values.
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        IniFile ini;
        ASSERT_TRUE(ini.setValue(u"S", u"k", value));
        EXPECT_EQ(ini.value(u"S", u"k"), value);
        EXPECT_EQ(IniFile::parse(ini.serialize()).value(u"S", u"k"), value);
    }
}

TEST(IniFile, NamesOutsideTheCodePageFindWhatWasStored) {
    IniFile ini;
    ASSERT_TRUE(ini.setValue(u"Ωmega", u"Ключ", u"Ω"));
    const IniFile reread = IniFile::parse(ini.serialize());
    EXPECT_EQ(ini.serialize(), QByteArray("[?mega]\r\n"
                                          "????"
                                          "=?\r\n"));
    // The original names still find the entry after rereading, so lookup compares names in their
    // encoded form.
    EXPECT_EQ(reread.value(u"Ωmega", u"Ключ"), u"?"_qs);
    // reread is const, so a copy is edited. Writing the stored value again reports no change.
    EXPECT_FALSE(IniFile(reread).setValue(u"Ωmega", u"Ключ", u"?"));
}

}  // namespace
}  // namespace plj
