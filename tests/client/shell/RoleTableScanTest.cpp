// Reads the client's sources and checks their use of window roles against the role table:
// no window is named by a literal, and exactly the windows that exist register a factory.
#include "client/shell/WindowRoles.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace plj::client {
namespace {

// One client source: path with the src/client prefix removed, and the whole file read as UTF-8.
struct SourceFile {
    QString path;  // relative to src/client
    QString text;
};

// Walks src/client recursively for .h and .cpp files; files that fail to open are skipped.
// mid(root.size() + 1) also drops the separating slash, so ".../src/client/shell/WindowRoles.h"
// becomes "shell/WindowRoles.h".
std::vector<SourceFile> clientSources() {
    const QString root = QStringLiteral(PLJ_SOURCE_DIR "/src/client");
    std::vector<SourceFile> files;
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            files.push_back({path.mid(root.size() + 1), QString::fromUtf8(file.readAll())});
        }
    }
    return files;
}

int lineOf(const QString& text, qsizetype offset) {
    return static_cast<int>(text.left(offset).count(QLatin1Char('\n'))) + 1;
}

// The role table must spell each name once, so the literal scan skips it.
bool isTable(const SourceFile& file) {
    return file.path == QStringLiteral("shell/WindowRoles.h");
}

TEST(RoleTableScanTest, NoWindowIsNamedByALiteral) {
    QSet<QString> tableNames;
    for (const WindowRole& role : roles::all) {
        tableNames.insert(role.name());
    }
    // A literal that looks like a component name ("TeamForm", "Form10", "ResultDialog"), or that
    // is an entry of the table; class names ("TMainForm") are not roles.
    const QRegularExpression literal(QStringLiteral("\"([A-Za-z][A-Za-z0-9]*)\""));
    // Names starting with T followed by a capital are rejected; otherwise a capital start and an
    // ending of Form, Form plus digits, or Dialog. "TeamForm" passes (T then lowercase),
    // "TMainForm" does not.
    const QRegularExpression roleLike(
        QStringLiteral("^(?!T[A-Z])[A-Z][A-Za-z0-9]*(Form[0-9]*|Dialog)$"));
    const std::vector<SourceFile> files = clientSources();
    // A wrong root would yield no files and let the scan pass with nothing found; more than 100
    // files proves the sources were reached.
    ASSERT_GT(files.size(), 100u);
    QStringList found;
    for (const SourceFile& file : files) {
        if (isTable(file)) {
            continue;
        }
        // Only quoted single identifiers are captured; literals with spaces or punctuation never
        // match.
        for (const auto& match : literal.globalMatch(file.text)) {
            const QString name = match.captured(1);
            if (tableNames.contains(name) || roleLike.match(name).hasMatch()) {
                // Reported as path:line: "name" so each hit can be found in the source.
                found << QStringLiteral("%1:%2: \"%3\"")
                             .arg(file.path)
                             .arg(lineOf(file.text, match.capturedStart()))
                             .arg(name);
            }
        }
    }
    // All hits are listed in one failure message.
    EXPECT_TRUE(found.isEmpty()) << "name these windows by their entry in shell/WindowRoles.h:\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

TEST(RoleTableScanTest, ExactlyTheBuiltWindowsRegisterAFactory) {
    // Matches registerFactory( { roles::Name, with whitespace allowed around the brace; the table
    // file is scanned as well.
    const QRegularExpression registration(
        QStringLiteral("registerFactory\\(\\s*\\{\\s*roles::([A-Za-z0-9]+)"));
    QMap<QString, int> registered;
    for (const SourceFile& file : clientSources()) {
        for (const auto& match : registration.globalMatch(file.text)) {
            ++registered[match.captured(1)];
        }
    }
    for (const WindowRole& role : roles::all) {
        // value() yields 0 for a role never registered.
        const int count = registered.value(role.name());
        if (role.state() == WindowRole::State::Registered) {
            // Registered roles must appear exactly once; every other state must not appear at all.
            EXPECT_EQ(count, 1) << role.latin1() << " must register its window once";
        } else {
            EXPECT_EQ(count, 0) << role.latin1()
                                << " registers a window: move it to the registered roles";
        }
    }
}

}  // namespace
}  // namespace plj::client
