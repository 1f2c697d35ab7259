/*
 * Runs outside programs for the document tests and reports whether each one ended cleanly,
 * together with everything it printed. officeMergeUnavailable checks for the needed programs and
 * the Python uno module before a test calls officeMerge. officeMerge passes the document, data
 * file, output directory and profile directory to the merge script named at build time.
 */
#include "OfficeTools.h"

#include <QProcess>
#include <QStandardPaths>

#ifndef PLJ_OFFICE_MERGE_SCRIPT
#error "PLJ_OFFICE_MERGE_SCRIPT must name office_merge.py"
#endif

namespace plj::client::test {

ToolRun runTool(const QString& program, const QStringList& args, int timeoutMs) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    ToolRun r;
    // On timeout the process is killed and reaped, ok stays false and output only says it timed
    // out.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        r.output = QStringLiteral("timed out");
        return r;
    }
    r.output = QString::fromLocal8Bit(p.readAll());
    // A crash or a nonzero exit code both leave ok false.
    r.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return r;
}

QString officeMergeUnavailable() {
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return QStringLiteral(
            "LibreOffice (soffice) or pdftotext not installed (scripts/install-deps)");
    // Uses the same interpreter path that officeMerge runs the script with.
    if (!runTool(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral("import uno")})
             .ok)
        return QStringLiteral("python3-uno not installed (scripts/install-deps)");
    return {};
}

ToolRun officeMerge(const QString& document, const QString& dataFile, const QString& outDir,
                    const QString& profileDir) {
    return runTool(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(PLJ_OFFICE_MERGE_SCRIPT), document, dataFile, outDir, profileDir}, 90000);
}

}  // namespace plj::client::test
