// Where the server looks for its browser pages and competition types when the command line
// does not say: beside the program in the build tree, in the share folder when installed.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "server/app/ServerOptions.h"

namespace {

using plj::server::ServerOptions;

TEST(ServerLayoutTest, BuildTreeAndInstalledLayoutsAndExplicitFolders) {
    struct Case {
        const char* layout;
        QStringList folders;  // created below the temporary root
        QString expectedData;
        QString expectedWebroot;
    };
    // The program lies in <root>/usr/bin (installed) or <root>/bin/server (build tree).
    const Case cases[] = {
        {"build tree", {"bin/server/webroot", "bin/CompetitionTypes"}, "bin", "bin/server/webroot"},
        {"installed",
         {"usr/bin", "usr/share/pellora-rorare-server/webroot",
          "usr/share/pellora-rorare-server/CompetitionTypes"},
         "usr/share/pellora-rorare-server",
         "usr/share/pellora-rorare-server/webroot"},
        // Nothing to be found: the places beside the program, as before.
        {"bare", {"usr/bin"}, "usr", "usr/bin/webroot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        for (const QString& folder : c.folders) {
            ASSERT_TRUE(QDir(root.path()).mkpath(folder));
        }
        const QString program = root.filePath(
            c.folders.first().startsWith(QLatin1String("bin/")) ? "bin/server" : "usr/bin");
        ServerOptions options;
        options.database = QStringLiteral("x.sqlite");
        options.applyDefaults(program);
        EXPECT_EQ(options.dataDir, root.filePath(c.expectedData));
        EXPECT_EQ(options.webroot, root.filePath(c.expectedWebroot));
    }

    // Folders given on the command line stay as given.
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("usr/share/pellora-rorare-server/webroot"));
    ServerOptions options;
    options.dataDir = QStringLiteral("/srv/data");
    options.webroot = QStringLiteral("/srv/pages");
    options.applyDefaults(root.filePath("usr/bin"));
    EXPECT_EQ(options.dataDir, QStringLiteral("/srv/data"));
    EXPECT_EQ(options.webroot, QStringLiteral("/srv/pages"));
}

}  // namespace
