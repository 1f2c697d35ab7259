/*
 * Drives the certificate set-up window against a server process that is started once for the whole
 * suite. Each test gets a fresh event, error window and set-up window. Each test scripts the
 * prompter's dialogs and calls the window's public steps. It then checks three things: the status
 * codes collected through the callback, the path the server stores under the key
 * AggColl_CertDocPath for the collection, and the files left in the temporary folder. Status
 * reports arrive asynchronously, so checks poll with waitFor instead of reading right after a
 * call. Two tests also run external tools and skip when those are not installed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

#include "OfficeTools.h"
#include "ScriptedPrompter.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "WaitFor.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/certdocs/MailMergeLink.h"
#include "client/certdocs/TCertDocSetupForm.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/ICertDocSetup.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "core/CodePage.h"
#include "core/ZipReader.h"
#include "core/ZipWriter.h"

namespace plj::client {
namespace {

using test::PrompterScript;

// Title of the save dialog that the scripted file answers below are given for.
const QString kSave = QStringLiteral("Urkunde speichern unter");

// Returns the bytes of the named member of a zip archive. A member that is absent and one that
// cannot be read give different marker texts, so the assertion output shows which case happened.
QByteArray member(const QString& archive, const QString& name) {
    const ZipReader reader = ZipReader::fromFile(archive);
    for (const ZipReader::Entry& e : reader.entries()) {
        if (e.name == name) {
            QString reason;
            // read fills reason when it fails, but only the fallback text is kept here.
            return reader.read(e, reason).value_or("<unreadable>");
        }
    }
    return "<missing>";
}

// Returns the whole contents of a file, or a marker text when it cannot be opened for reading.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

using test::runTool;
using test::ToolRun;

// Server and client are static and shared by every test of the suite, so events and collections of
// earlier tests stay on the server. Everything else is rebuilt per test in SetUp.
class CertDocSetupTest : public ::testing::Test {
protected:
    // ASSERT_TRUE leaves this function early when the server does not start, so client_ is then
    // never created. The server's output goes into the failure message.
    static void SetUpTestSuite() {
        server_ = std::make_unique<ServerProcess>();
        ASSERT_TRUE(server_->start()) << server_->output().toStdString();
        client_ = std::make_unique<TestClient>(server_->baseUrl());
    }
    // The client is dropped before the server it talks to.
    static void TearDownTestSuite() {
        client_.reset();
        server_.reset();
    }

    // Order matters here: the communication layer and the current event are set before the window
    // is created and used.
    void SetUp() override {
        ASSERT_TRUE(server_ && server_->port() > 0);
        ASSERT_TRUE(dir_.isValid());
        // Every set-up from the standard template reads this file. The message names what the
        // build is expected to place there.
        ASSERT_TRUE(QFile::exists(TCertDocSetupForm::standardTemplate()))
            << "the build packs Templates/Urkundenvorlage.docx beside the programs";
        // The communication layer is initialised and pointed at this suite's server before any
        // request from the window.
        TCommunicationThread::InitComm();
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("http://127.0.0.1:%1").arg(server_->port()));
        // A counter shared by all tests gives each test's event a distinct name, such as "Urkunden
        // 1" and then "Urkunden 2". The server outlives the tests and keeps their events.
        static int events = 0;
        event_ = client_->create(QStringLiteral("Urkunden %1").arg(++events));
        CurrentCompetition::instance().set(event_);
        // The registry takes ownership of the error window. errors_ stays a plain pointer for
        // counting its rows and is valid until TearDown clears the registry.
        auto errors = std::make_unique<TExceptionForm>();
        errors_ = errors.get();
        WindowRegistry::instance().adopt(roles::ExceptionForm, std::move(errors));
        form_ = std::make_unique<TCertDocSetupForm>();
        // Every status report is recorded as a pair of code and path, in arrival order. Tests
        // compare the sequence of codes and read the last path.
        form_->setCertStatusCallback([this](int status, const QString& path) {
            statuses_.append({status, path});
        });
    }
    // Undoes SetUp in reverse: first the window, then the registered windows, then the current
    // event.
    void TearDown() override {
        form_.reset();
        WindowRegistry::instance().clear();
        CurrentCompetition::instance().set(std::nullopt);
    }

    // Creates a collection in this test's event and returns the id the server assigns. The window
    // stores the document path under that id.
    int collection(const QString& name) {
        ws::AggregatorCollectionInfoType info;
        info.Name = name;
        return client_->uis()
            .storeAggregatorCollection(event_.ID, 0, info)
            .newAggregatorCollection->Id;
    }
    // Returns the path the server holds for a collection. After a removal the tests expect an
    // empty string here.
    QString stored(int id) {
        return client_->drs().getUiInfo(QStringLiteral("AggColl_CertDocPath"), id).Value;
    }
    // Polls until any status with this code has been reported since statuses_ was last cleared.
    // Returns false when waitFor gives up.
    bool reported(int status) {
        return waitFor([&] {
            return std::any_of(statuses_.begin(), statuses_.end(),
                               [&](const auto& s) { return s.first == status; });
        });
    }
    // Returns only the codes of the recorded statuses, in order, for comparing whole sequences.
    QList<int> statusCodes() const {
        QList<int> codes;
        for (const auto& s : statuses_)
            codes << s.first;
        return codes;
    }
    // Each error raised while the window works adds one top-level row to the error window's list.
    int errorCount() const { return errors_->listView()->topLevelItemCount(); }

    // The document the window makes from the standard template for an evaluation.
    QString setUpFromStandardTemplate(const QString& evaluation, int id, const QString& file) {
        // The save dialog is answered with file inside the temporary folder. The id decides under
        // which collection the path is stored.
        prompter_->expectFile(kSave, dir_.filePath(file));
        form_->showDialog(evaluation, id, false);
        form_->setUp();
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a helper that
        // returns a value. A missing PathSaved still fails the test.
        EXPECT_TRUE(reported(ICertDocSetup::PathSaved));
        return dir_.filePath(file);
    }

    // Being inline static members, these need no definition outside the class.
    static inline std::unique_ptr<ServerProcess> server_;
    static inline std::unique_ptr<TestClient> client_;
    ws::CompetitionType event_;
    // A new temporary folder per test, removed with its contents when the fixture is destroyed.
    QTemporaryDir dir_;
    PrompterScript prompter_;
    TExceptionForm* errors_ = nullptr;
    std::unique_ptr<TCertDocSetupForm> form_;
    QList<QPair<int, QString>> statuses_;
};

// Checks the whole result of a set-up from the template: the proposed name, the title, the order
// of statuses, the stored path, that no stray files remain, and the mail-merge link inside the
// document.
TEST_F(CertDocSetupTest, TheStandardTemplateBecomesADocumentLinkedToTheEvaluationsDataFile) {
    const int id = collection(QStringLiteral("U14/Mehrkampf"));
    const QString document =
        setUpFromStandardTemplate(QStringLiteral("U14/Mehrkampf"), id, QStringLiteral("U14.docx"));
    ASSERT_FALSE(prompter_->asked().isEmpty());
    EXPECT_EQ(prompter_->asked()[0].text, QStringLiteral("U14.docx"));  // the proposed name
    EXPECT_EQ(form_->windowTitle(),
              QStringLiteral("Urkunde für Wertung \"U14/Mehrkampf\" einrichten"));
    // Exactly two reports, saving and then saved. Any failure code in between would make the lists
    // differ.
    EXPECT_EQ(statusCodes(), (QList<int>{ICertDocSetup::SavingPath, ICertDocSetup::PathSaved}));
    EXPECT_EQ(statuses_.last().second, document);
    EXPECT_EQ(stored(id), document);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(errorCount(), 0);
    // Only the document: the write probe and the temporary folder are gone, and the data file is
    // the data view's to write.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"U14.docx"});

    // The data file lies beside the document and is named after the evaluation with separators
    // replaced. "U14/Mehrkampf" gives "U14_Mehrkampf.csv", and "Klasse 3/Mehrkampf" in the last
    // test gives "Klasse_3_Mehrkampf.csv".
    const QString dataFile = dir_.filePath(QStringLiteral("U14_Mehrkampf.csv"));
    // The relationship target must be exactly the file link of the data file. The settings query
    // must select from its plain path. Both are searched as UTF-8 bytes in the archive members.
    EXPECT_TRUE(member(document, MailMergeLink::kRelsMember)
                    .contains("Target=\"" + MailMergeLink::fileLink(dataFile).toUtf8() + "\""));
    EXPECT_TRUE(member(document, MailMergeLink::kSettingsMember)
                    .contains("w:val=\"SELECT * FROM " + dataFile.toUtf8() + "\""));
    // The link points at the data file as a file address resolves it.
    EXPECT_EQ(QUrl(MailMergeLink::fileLink(dataFile)).toLocalFile(), dataFile);

    // Standard tools read it: the archive tests clean and every XML part is well-formed.
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        GTEST_SKIP() << "unzip/xmllint not installed (scripts/install-deps)";
    // unzip -t reads and checks every member without extracting anything.
    const ToolRun test = runTool(QStringLiteral("unzip"), {QStringLiteral("-t"), document});
    EXPECT_TRUE(test.ok) << test.output.toStdString();
    const QString parts = dir_.filePath(QStringLiteral("parts"));
    // The parts are extracted into a subfolder of dir_ only after the listing check above, so they
    // cannot disturb it.
    ASSERT_TRUE(runTool(QStringLiteral("unzip"), {QStringLiteral("-q"), document, "-d", parts}).ok);
    // Every extracted file is passed to xmllint, including hidden ones and those in subfolders, so
    // any member that is not XML fails as well.
    QDirIterator it(parts, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int xmlParts = 0;
    while (it.hasNext()) {
        const QString part = it.next();
        const ToolRun lint = runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), part});
        EXPECT_TRUE(lint.ok) << part.toStdString() << lint.output.toStdString();
        ++xmlParts;
    }
    // At least 7 parts must have been checked, so an archive that unpacks to almost nothing cannot
    // pass through an empty loop.
    EXPECT_GE(xmlParts, 7);
}

TEST_F(CertDocSetupTest, AnExistingDocumentWithAWebSourceIsCopiedUnchangedForLinkingByHand) {
    // A document of another evaluation whose data source is a web address.
    ZipWriter w;
    // A minimal archive with only the two mail-merge members. Its relationship target is a web
    // address, not a local file.
    w.add(MailMergeLink::kRelsMember,
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" Target=\"https://example.invalid/daten.csv\"/>"
          "</Relationships>");
    w.add(MailMergeLink::kSettingsMember,
          "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
          "<w:mailMerge><w:query w:val=\"SELECT * FROM daten\"/></w:mailMerge></w:settings>");
    // The file is written inside a block, so it is closed and flushed before the window reads it.
    const QString web = dir_.filePath(QStringLiteral("web.docx"));
    {
        QFile file(web);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(w.archive());
    }
    // Sprint links to the web document. Wurf links to a file that is never created, so Wurf must
    // not appear in the list.
    const int other = collection(QStringLiteral("Sprint"));
    client_->cms().setUiInfo(QStringLiteral("AggColl_CertDocPath"), web, other, false);
    const int gone = collection(QStringLiteral("Wurf"));
    client_->cms().setUiInfo(QStringLiteral("AggColl_CertDocPath"),
                             dir_.filePath(QStringLiteral("fehlt.docx")), gone, false);
    // The collection being set up, which has no document yet.
    const int id = collection(QStringLiteral("Klasse 4"));

    form_->showDialog(QStringLiteral("Klasse 4"), id, false);
    form_->choose(TCertDocSetupForm::Choice::ExistingDocument);
    // The list loads asynchronously, and the set-up button stays off until the rows have arrived.
    EXPECT_FALSE(form_->setUpButton()->isEnabled());
    ASSERT_TRUE(waitFor([&] { return form_->setUpButton()->isEnabled(); }));
    // Only documents that exist here; earlier tests' documents may be listed too.
    const QAbstractItemModel* model = form_->list()->model();
    // Earlier tests' rows share the server, so the web document's row is found by its path in
    // column 3 rather than by position.
    int webRow = -1;
    for (int row = 0; row < model->rowCount(); ++row) {
        EXPECT_NE(model->index(row, 0).data().toString(), QStringLiteral("Wurf"));
        if (model->index(row, 3).data().toString() == web)
            webRow = row;
    }
    ASSERT_GE(webRow, 0);
    // Column 1 holds the fixed text "Veranstaltung" and column 2 the name of this test's event.
    EXPECT_EQ(model->index(webRow, 1).data().toString(), QStringLiteral("Veranstaltung"));
    EXPECT_EQ(model->index(webRow, 2).data().toString(), event_.Name);
    EXPECT_TRUE(form_->listInInitialOrder());

    // With no row selected, setUp only shows this message and changes nothing.
    prompter_->expectMessage(QStringLiteral("Urkunde einrichten"),
                             QStringLiteral("Bitte Urkundenvorlage aus Liste wählen"));
    form_->setUp();

    // Once the row is selected, setUp asks where to save the copy. It then warns that the document
    // must be set up by hand, because its source is a web address.
    form_->list()->setCurrentIndex(model->index(webRow, 0));
    const QString copy = dir_.filePath(QStringLiteral("Klasse_4.docx"));
    prompter_->expectFile(kSave, copy);
    prompter_->expectMessage(QStringLiteral("Urkundenvorlage anlegen"),
                             QStringLiteral("muss manuell eingerichtet werden"));
    form_->setUp();
    ASSERT_TRUE(reported(ICertDocSetup::PathSaved));
    // Equal byte for byte: the copy keeps its web source instead of being relinked.
    EXPECT_EQ(fileBytes(copy), fileBytes(web));
    EXPECT_EQ(stored(id), copy);
    EXPECT_EQ(errorCount(), 0);
}

// A plain file named datei takes the place of the chosen folder, so datei/Staffel.docx cannot be
// created.
TEST_F(CertDocSetupTest, AFolderWithoutWriteAccessIsCaughtBeforeAnythingIsWritten) {
    const int id = collection(QStringLiteral("Staffel"));
    QFile blocker(dir_.filePath(QStringLiteral("datei")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    prompter_->expectFile(kSave, dir_.filePath(QStringLiteral("datei/Staffel.docx")));
    // The window reports the missing write access in this message and stops before any status is
    // reported, any path is stored or any file is written.
    prompter_->expectMessage(QStringLiteral("Vorlage anlegen"),
                             QStringLiteral("Sind Schreibberechtigungen in"));
    form_->showDialog(QStringLiteral("Staffel"), id, false);
    form_->setUp();
    EXPECT_TRUE(statuses_.isEmpty());
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(stored(id), QString());
}

TEST_F(CertDocSetupTest, ManualLinkLoadAndRemoveReportTheirStatuses) {
    const int id = collection(QStringLiteral("Weitsprung"));
    // A document of another format, written with known bytes so that any change to it would show.
    const QString own = dir_.filePath(QStringLiteral("eigene Urkunde.odt"));
    {
        QFile file(own);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("eigen");
    }
    prompter_->expectFile(QStringLiteral("Urkunde wählen"), own);
    form_->showDialog(QStringLiteral("Weitsprung"), id, false);
    // The manual choice asks for an existing file and stores its path. The file itself keeps its
    // bytes, as checked below.
    form_->choose(TCertDocSetupForm::Choice::Manual);
    form_->setUp();
    ASSERT_TRUE(reported(ICertDocSetup::PathSaved));
    EXPECT_EQ(stored(id), own);
    EXPECT_EQ(fileBytes(own), QByteArray("eigen"));

    // Cleared before each step, so reported() waits for this step's status and not for an earlier
    // one.
    statuses_.clear();
    // Loading reports PathLoaded together with the stored path.
    form_->loadCertDocPath(id);
    ASSERT_TRUE(reported(ICertDocSetup::PathLoaded));
    EXPECT_EQ(statuses_.last().second, own);

    statuses_.clear();
    form_->removeCertDocPath(id);
    ASSERT_TRUE(reported(ICertDocSetup::PathRemoved));
    EXPECT_EQ(statusCodes(), (QList<int>{ICertDocSetup::RemovingPath, ICertDocSetup::PathRemoved}));
    EXPECT_EQ(stored(id), QString());
    EXPECT_TRUE(QFile::exists(own));  // removing the link keeps the file
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(CertDocSetupTest, FailedServiceCallsAreReportedNeverTakenForSuccess) {
    const int id = collection(QStringLiteral("Ausdauer"));
    // Nothing listens on this port: every call fails.
    TCompetitionUrlHolder::instance().setServerUrl(QStringLiteral("http://127.0.0.1:1"));
    // A failed save is also shown to the user as a message with this text.
    prompter_->expectMessage(QStringLiteral("Urkundenpfad speichern"),
                             QStringLiteral("Pfad zur Urkunde konnte nicht gespeichert werden"));
    form_->SetPath(id, dir_.filePath(QStringLiteral("a.docx")));
    ASSERT_TRUE(reported(ICertDocSetup::SavingFailed));
    form_->removeCertDocPath(id);
    ASSERT_TRUE(reported(ICertDocSetup::RemovingFailed));
    EXPECT_EQ(statusCodes(),
              (QList<int>{ICertDocSetup::SavingPath, ICertDocSetup::SavingFailed,
                          ICertDocSetup::RemovingPath, ICertDocSetup::RemovingFailed}));
    // Each failed call also adds one row to the error window, so there are two rows at this point.
    EXPECT_EQ(errorCount(), 2);

    // The list of existing documents is emptied, not left saying "Lade Urkunden...".
    form_->showDialog(QStringLiteral("Ausdauer"), id, false);
    form_->choose(TCertDocSetupForm::Choice::ExistingDocument);
    // Loading the list of existing documents fails too and adds the third error row. The list ends
    // up empty and the button stays off.
    ASSERT_TRUE(waitFor([&] { return errorCount() == 3; }));
    EXPECT_EQ(form_->list()->model()->rowCount(), 0);
    EXPECT_FALSE(form_->setUpButton()->isEnabled());
}

// The window's factory must be registered for the start stage, and the registry must hand the
// window back through its ICertDocSetup interface.
TEST_F(CertDocSetupTest, TheWindowIsReachedThroughItsRole) {
    bool found = false;
    for (const auto& factory : WindowRegistry::factories(WindowRegistry::Stage::AtStart))
        found = found || factory.role == roles::CertDocSetupForm;
    EXPECT_TRUE(found);
    EXPECT_EQ(form_->objectName(), roles::CertDocSetupForm.name());
    // form_ keeps its unique_ptr here, unlike the error window, which was handed over with adopt.
    WindowRegistry::instance().add(roles::CertDocSetupForm, form_.get());
    // Both sides are compared as ICertDocSetup pointers, so any pointer adjustment from the base
    // class is the same on both sides.
    EXPECT_EQ(WindowRegistry::instance().as<ICertDocSetup>(roles::CertDocSetupForm),
              static_cast<ICertDocSetup*>(form_.get()));
}

// The word processor's side: the document made from the standard template, merged with a data
// file as the data view writes it (semicolons, Windows-1252, the captions in the first row),
// gives one certificate per pupil.
TEST_F(CertDocSetupTest, TheOfficeSuiteMergesTheDocumentWithItsDataFile) {
    // officeMergeUnavailable returns the reason why merging cannot run on this machine, or an
    // empty string when it can.
    if (const QString missing = test::officeMergeUnavailable(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();

    const int id = collection(QStringLiteral("Klasse 3/Mehrkampf"));
    const QString document = setUpFromStandardTemplate(QStringLiteral("Klasse 3/Mehrkampf"), id,
                                                       QStringLiteral("Klasse 3.docx"));
    const QString dataFile = dir_.filePath(QStringLiteral("Klasse_3_Mehrkampf.csv"));
    {
        // The first row holds the captions and each following row gives one certificate. Rows end
        // in CRLF and fields are separated by semicolons.
        const QString csv = QStringLiteral(
            "Team;Vorname;Name;Schule;Urkundenplatzierung;Sprint 50m, Weitsprung#Urkunde;"
            "Sprint 50m, Weitsprung#Punkte;Teammitglied 1\r\n"
            "Lindenhof 3a;Mia;Krämer;Grundschule am Lindenhof;Ehrenurkunde;Ehrenurkunde;1034;"
            "Jonas Weiß\r\n"
            "Lindenhof 3a;Jonas;Weiß;Grundschule am Lindenhof;Siegerurkunde;Siegerurkunde;812;"
            "Mia Krämer\r\n");
        QFile file(dataFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Encoded as Windows-1252, so characters such as ä and ß are single bytes that the merge
        // must decode correctly.
        file.write(CodePage::windows1252().encode(csv));
    }
    const QString out = dir_.filePath(QStringLiteral("pdf"));
    ASSERT_TRUE(QDir().mkpath(out));
    const ToolRun merge =
        test::officeMerge(document, dataFile, out, dir_.filePath(QStringLiteral("office-profile")));
    ASSERT_TRUE(merge.ok) << merge.output.toStdString();
    const QStringList pdfs = QDir(out).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    // All certificates end up in one PDF.
    ASSERT_EQ(pdfs.size(), 1) << merge.output.toStdString();
    const ToolRun text =
        runTool(QStringLiteral("pdftotext"), {QDir(out).filePath(pdfs[0]), QStringLiteral("-")});
    ASSERT_TRUE(text.ok) << text.output.toStdString();
    // Texts from both rows must appear. "Klasse Lindenhof 3a" joins template text with the Team
    // field of the first data column.
    for (const char* expected : {"Mia Krämer", "Jonas Weiß", "Grundschule am Lindenhof",
                                 "Klasse Lindenhof 3a", "Ehrenurkunde", "Siegerurkunde"})
        EXPECT_TRUE(text.output.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                       << text.output.toStdString();
    // No merge field may still show its name in place of data.
    EXPECT_FALSE(text.output.contains(QStringLiteral("«Vorname»")));
}

}  // namespace
}  // namespace plj::client
