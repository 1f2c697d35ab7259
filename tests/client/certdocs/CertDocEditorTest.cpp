/*
 * Tests the tools for certificate templates on small Word documents built in memory: the encoding
 * of file links, the check that a mail merge reads a local file with a SELECT query, relinking the
 * merge source while every other archive member is copied unchanged, refusal of broken or
 * path-escaping archives, the write probe on a data file, and the list of certificate documents.
 * The helpers build the two XML parts the link lives in, pack them with ZipWriter into a temporary
 * folder, and read members back with ZipReader. TCertDocEditor unpacks into a folder named with
 * kTempFolderPrefix inside its output folder, and the tests check that no such folder remains
 * afterwards.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "client/certdocs/CertDocError.h"
#include "client/certdocs/CertDocList.h"
#include "client/certdocs/MailMergeLink.h"
#include "client/certdocs/TCertDocEditor.h"
#include "core/ZipReader.h"
#include "core/ZipWriter.h"

namespace plj::client {
namespace {

// These are the two archive members that the check reads and the link rewrites; every editor call
// gets both of them.
const QString kRels = MailMergeLink::kRelsMember;
const QString kSettings = MailMergeLink::kSettingsMember;
const QStringList kMembers = {kRels, kSettings};

// Builds a relationships part with one external mailMergeSource relationship, rId1, pointing at
// target.
QByteArray relsWith(const QByteArray& target) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
           "2006/relationships/mailMergeSource\" Target=\"" +
           target + "\" TargetMode=\"External\"/></Relationships>";
}

// Builds settings whose mailMerge uses the given query with data source rId1. activeRecord is
// present by default so the tests can check that linking removes it.
QByteArray settingsWith(const QByteArray& query, bool activeRecord = true) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
           "<w:mailMerge><w:mainDocumentType w:val=\"formLetters\"/>"
           "<w:dataType w:val=\"textFile\"/><w:query w:val=\"" +
           query + "\"/><w:dataSource r:id=\"rId1\"/>" +
           (activeRecord ? QByteArray("<w:activeRecord w:val=\"3\"/>") : QByteArray()) +
           "</w:mailMerge><w:defaultTabStop w:val=\"708\"/></w:settings>";
}

// A small mail-merge document: the two parts the link lives in and a body that must come
// through untouched.
QByteArray docx(const QByteArray& rels, const QByteArray& settings,
                const QString& extraMember = QString()) {
    // The body holds non-ASCII text, so the byte-for-byte comparison after editing shows whether
    // it was copied unchanged.
    ZipWriter w;
    w.add(QStringLiteral("[Content_Types].xml"), "<Types/>");
    w.add(QStringLiteral("word/document.xml"), "<w:document>«Vorname» äöü</w:document>");
    w.add(kRels, rels);
    w.add(kSettings, settings);
    if (!extraMember.isEmpty())
        w.add(extraMember, "x");
    return w.archive();
}

// Writes the bytes to name inside dir and returns the full path; name may contain a subfolder that
// already exists.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// Returns a member's bytes, or "<unreadable>" or "<missing>", so a failing comparison shows which
// case occurred.
QByteArray member(const QString& archive, const QString& name) {
    const ZipReader reader = ZipReader::fromFile(archive);
    for (const ZipReader::Entry& e : reader.entries()) {
        if (e.name == name) {
            QString reason;
            return reader.read(e, reason).value_or("<unreadable>");
        }
    }
    return "<missing>";
}

// Lists the folders directly under base that start with the editor's temporary prefix, hidden ones
// included.
QStringList tempFolders(const QString& base) {
    return QDir(base).entryList({TCertDocEditor::kTempFolderPrefix + QStringLiteral("*")},
                                QDir::Dirs | QDir::Hidden);
}

// In these cases letters, digits, '\\', '/', ':', '.', '_' and bytes above 0x7F stay as they are,
// and every other byte becomes %XX in upper-case hex: a space gives %20, '#' %23, '*' %2A, a tab
// %09.
TEST(MailMergeLink, WordLinkEncodingKeepsPathCharactersAndEscapesTheRest) {
    const struct {
        QByteArray path;
        QByteArray encoded;
    } cases[] = {
        {"C:\\Urkunden\\U14_Mehrkampf.csv", "C:\\Urkunden\\U14_Mehrkampf.csv"},
        {"C:\\Sport fest\\Nr #1.csv", "C:\\Sport%20fest\\Nr%20%231.csv"},
        {"a*b%c<d>e[f]g", "a%2Ab%25c%3Cd%3Ee%5Bf%5Dg"},
        {"tab\there\x01", "tab%09here%01"},
        {"M\xFCller/\xC3\xA4.csv", "M\xFCller/\xC3\xA4.csv"},  // high bytes stay
    };
    for (const auto& c : cases)
        EXPECT_EQ(MailMergeLink::encodeWordLink(c.path), c.encoded) << c.path.toStdString();
    EXPECT_EQ(MailMergeLink::fileLink(QStringLiteral("/home/sport fest/U14#1.csv")),
              QStringLiteral("file:///home/sport%20fest/U14%231.csv"));
    EXPECT_EQ(MailMergeLink::fileLink(QStringLiteral("C:\\Urkunden\\a b.csv")),
              QStringLiteral("file:///C:\\Urkunden\\a%20b.csv"));
}

TEST(MailMergeLink, OnlyDocumentsWithAFileSourceAndASelectQueryPassTheTest) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* what;
        QByteArray rels;
        QByteArray settings;
        bool passes;
    } cases[] = {
        {"file source, SELECT", relsWith("file:///C:\\x.csv"), settingsWith("SELECT * FROM x"),
         true},
        {"lower-case select", relsWith("file:///x.csv"), settingsWith("select * from x"), true},
        {"web address", relsWith("https://example.invalid/x.csv"), settingsWith("SELECT * FROM x"),
         false},
        {"query is no select", relsWith("file:///x.csv"), settingsWith("DELETE FROM x"), false},
        {"no query at all", relsWith("file:///x.csv"),
         "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:mailMerge/></w:settings>",
         false},
        {"no rId1", QByteArray(relsWith("file:///x.csv")).replace("rId1", "rId7"),
         settingsWith("SELECT * FROM x"), false},
        {"settings not well-formed", relsWith("file:///x.csv"), "<w:settings>", false},
    };
    for (const auto& c : cases) {
        const QString path = write(dir, QStringLiteral("t.docx"), docx(c.rels, c.settings));
        TCertDocEditor editor(path, dir.path());
        EXPECT_EQ(editor.checkDoc(kMembers, &MailMergeLink::test), c.passes) << c.what;
        // The check removes its temporary folder whether the template passes or not.
        EXPECT_TRUE(tempFolders(dir.path()).isEmpty()) << c.what;
    }
    TCertDocEditor editor(write(dir, QStringLiteral("ok.docx"),
                                docx(relsWith("file:///x.csv"), settingsWith("SELECT 1"))),
                          dir.path());
    // Without a test function checkDoc fails, and without an edit callback editXMLContent fails
    // and writes no target file.
    EXPECT_FALSE(editor.checkDoc(kMembers, {})) << "no test given";
    EXPECT_FALSE(editor.editXMLContent(dir.filePath(QStringLiteral("out.docx")), kMembers))
        << "no edit callback";
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out.docx"))));
}

// The template starts out linked to alt.csv. The output folder and the data file name contain a
// space, and the data file name also contains '#', so the link needs escaping.
TEST(CertDocEditor, LinksTheDataFileAndLeavesTheRestOfTheDocumentAsItWas) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString templatePath =
        write(dir, QStringLiteral("vorlage.docx"),
              docx(relsWith("file:///C:\\alt.csv"), settingsWith("SELECT * FROM C:\\alt.csv")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Sport fest")));
    const QString folder = dir.filePath(QStringLiteral("Sport fest"));
    // A folder of the temporary name that is not the editor's own (a user's, or one a crashed
    // run left): it is neither used nor deleted.
    ASSERT_TRUE(QDir(folder).mkpath(TCertDocEditor::kTempFolderPrefix));
    write(dir,
          QStringLiteral("Sport fest/") + TCertDocEditor::kTempFolderPrefix +
              QStringLiteral("/notiz.txt"),
          "bleibt");

    const QString dataFile = folder + QStringLiteral("/U14 #2.csv");
    const QString target = folder + QStringLiteral("/U14.docx");
    TCertDocEditor editor(templatePath, folder);
    editor.setEditCallback([&](TCertDocEditor::Documents& documents) {
        // The callback runs while the editor's temporary folder exists, and that folder lies
        // inside the output folder.
        EXPECT_FALSE(editor.getTempDir().isEmpty());
        EXPECT_TRUE(editor.getTempDir().startsWith(folder));
        return MailMergeLink::link(documents, dataFile);
    });
    ASSERT_TRUE(editor.checkDoc(kMembers, &MailMergeLink::test));
    ASSERT_TRUE(editor.editXMLContent(target, kMembers));

    const QByteArray rels = member(target, kRels);
    const QByteArray settings = member(target, kSettings);
    // The relationship target is the file link of the data path: the spaces become %20 and '#'
    // becomes %23.
    EXPECT_TRUE(rels.contains("Target=\"file://" + QFile::encodeName(dir.path()) +
                              "/Sport%20fest/U14%20%232.csv\""))
        << rels.toStdString();
    EXPECT_TRUE(rels.contains("TargetMode=\"External\""));
    // The query names the data path without escaping.
    EXPECT_TRUE(settings.contains("w:val=\"SELECT * FROM " + dataFile.toUtf8() + "\""))
        << settings.toStdString();
    // activeRecord is removed, while the XML declaration and the other settings are kept as they
    // were.
    EXPECT_FALSE(settings.contains("activeRecord"));
    EXPECT_TRUE(settings.contains("standalone=\"yes\""));
    EXPECT_TRUE(settings.contains("<w:defaultTabStop w:val=\"708\"/>"));
    EXPECT_EQ(member(target, QStringLiteral("word/document.xml")),
              QByteArray("<w:document>«Vorname» äöü</w:document>"));
    EXPECT_EQ(member(target, QStringLiteral("[Content_Types].xml")), QByteArray("<Types/>"));

    // Only the foreign folder is left, with its file.
    EXPECT_EQ(tempFolders(folder), QStringList{TCertDocEditor::kTempFolderPrefix});
    EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + TCertDocEditor::kTempFolderPrefix +
                              QStringLiteral("/notiz.txt")));

    // The document edited in place: packed over its own template without losing it.
    TCertDocEditor again(target, folder);
    again.setEditCallback([&](TCertDocEditor::Documents& documents) {
        return MailMergeLink::link(documents, folder + QStringLiteral("/neu.csv"));
    });
    ASSERT_TRUE(again.editXMLContent(target, kMembers));
    EXPECT_TRUE(member(target, kSettings).contains("neu.csv"));
    EXPECT_EQ(member(target, QStringLiteral("word/document.xml")),
              QByteArray("<w:document>«Vorname» äöü</w:document>"));
}

// Each broken archive must fail checkDoc and make editXMLContent throw a CertDocError with a
// message. No target file and no temporary folder may remain, and member names with "../" or a
// leading slash must never be written out.
TEST(CertDocEditor, BrokenOrHostileTemplatesFailWithoutWritingAnything) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray good = docx(relsWith("file:///x.csv"), settingsWith("SELECT 1"));
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"not a zip", "Lieber Herr Rektor, ..."},
        {"truncated", good.left(good.size() / 2)},
        {"path leaves the folder",
         docx(relsWith("file:///x.csv"), settingsWith("SELECT 1"), "../../boese.xml")},
        {"absolute path", docx(relsWith("file:///x.csv"), settingsWith("SELECT 1"), "/boese.xml")},
        {"settings part missing",
         [] {
             ZipWriter w;
             w.add(MailMergeLink::kRelsMember, relsWith("file:///x.csv"));
             return w.archive();
         }()},
    };
    for (const auto& c : cases) {
        const QString templatePath = write(dir, QStringLiteral("vorlage.docx"), c.bytes);
        const QString target = dir.filePath(QStringLiteral("out/U14.docx"));
        QDir(dir.path()).mkpath(QStringLiteral("out"));
        TCertDocEditor editor(templatePath, dir.filePath(QStringLiteral("out")));
        // The callback accepts everything, so every failure here comes from reading or unpacking
        // the archive.
        editor.setEditCallback([](TCertDocEditor::Documents&) { return true; });
        EXPECT_FALSE(editor.checkDoc(kMembers, &MailMergeLink::test)) << c.what;
        try {
            editor.editXMLContent(target, kMembers);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const CertDocError& e) {
            EXPECT_FALSE(e.message().isEmpty()) << c.what;
        }
        EXPECT_FALSE(QFile::exists(target)) << c.what;
        EXPECT_TRUE(tempFolders(dir.filePath(QStringLiteral("out"))).isEmpty()) << c.what;
    }
    // No file named boese may exist anywhere under the test folder, so neither hostile member was
    // written.
    QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        EXPECT_FALSE(it.next().contains(QLatin1String("boese")));
}

// touchFile confirms the data file can be written, but leaves its content unchanged and leaves no
// other file beside it.
TEST(CertDocEditor, TheWriteProbeNeverTouchesTheDataFileItself) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString data = write(dir, QStringLiteral("U14.csv"), "alte Daten");
    QString message;
    EXPECT_TRUE(touchFile(data, &message));
    QFile file(data);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("alte Daten"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"U14.csv"});

    // A folder that cannot hold files (here: it is a file).
    const QString blocked = write(dir, QStringLiteral("keinordner"), "x") + "/U14.csv";
    // A path below a plain file cannot be created. The message starts with the fixed German text
    // and names the blocking file.
    EXPECT_FALSE(touchFile(blocked, &message));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Die Vorlage konnte nicht erstellt werden.")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("keinordner")));
}

// rowsOf keeps only items whose path exists, labels each by type (event, cup or unknown) and by
// origin, and drops items without a path or whose file is missing. After sortInitial, the rows of
// the current event 1 and of the cup holding it come first, then the other events, then the item
// with neither event nor cup, then the other cup.
TEST(CertDocList, RowsComeFromExistingFilesInTheirFirstOrder) {
    auto collection = [](const char* name, const char* path) {
        ws::IDCollectionItemType item;
        item.IdCollection = ws::aggregatorCollectionType{};
        item.IdCollection->Name = QString::fromUtf8(name);
        item.UIInfos.push_back({ws::UiInfoKey{QStringLiteral("Label"), 0}, QStringLiteral("x")});
        if (path)
            item.UIInfos.push_back({ws::UiInfoKey{CertDocList::kPathKey, 0}, path});
        return item;
    };
    auto ofEvent = [&](const char* name, const char* path, int id, const char* event) {
        auto item = collection(name, path);
        item.Competition = ws::CompetitionType{};
        item.Competition->ID = id;
        item.Competition->Name = QString::fromUtf8(event);
        return item;
    };
    auto ofCup = [&](const char* name, const char* path, const char* cup, int eventInCup) {
        auto item = collection(name, path);
        item.Cup = ws::CupType{};
        item.Cup->Name = QString::fromUtf8(cup);
        ws::CompetitionType event;
        event.ID = eventInCup;
        item.Cup->AssignedCompetitions.push_back(event);
        return item;
    };
    const std::vector<ws::IDCollectionItemType> all = {
        ofEvent("Weitsprung", "/d/w.docx", 2, "Herbstfest"),
        ofEvent("Ältere", "/d/a.docx", 1, "Sportfest"),
        ofEvent("ohne Datei", "/fehlt.docx", 1, "Sportfest"),
        ofEvent("ohne Pfad", nullptr, 1, "Sportfest"),
        ofCup("Cupwertung", "/d/c.docx", "Kreiscup", 3),
        ofCup("Cup mit uns", "/d/cu.docx", "Stadtcup", 1),
        collection("verwaist", "/d/v.docx"),
        ofEvent("Mehrkampf", "/d/m.docx", 1, "Sportfest"),
        ofEvent("Zuletzt", "/d/z.docx", 2, "Abendfest"),
    };
    // The lambda decides which paths count as existing: only those under /d/, which leaves out
    // /fehlt.docx.
    QList<CertDocRow> rows =
        CertDocList::rowsOf(all, 1, [](const QString& p) { return p.startsWith("/d/"); });
    CertDocList::sortInitial(rows);
    QStringList order;
    for (const CertDocRow& row : rows)
        order << row.name + QLatin1Char('|') + row.type + QLatin1Char('|') + row.origin;
    EXPECT_EQ(order, (QStringList{
                         "Ältere|Veranstaltung|Sportfest",
                         "Mehrkampf|Veranstaltung|Sportfest",
                         "Cup mit uns|Cup|Stadtcup",
                         "Zuletzt|Veranstaltung|Abendfest",
                         "Weitsprung|Veranstaltung|Herbstfest",
                         "verwaist|Unbekannt|",
                         "Cupwertung|Cup|Kreiscup",
                     }));
}

}  // namespace
}  // namespace plj::client
