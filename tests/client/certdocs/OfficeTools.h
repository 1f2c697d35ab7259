#pragma once

#include <QString>
#include <QStringList>

// The outside tools the document tests check their output with: unzip, xmllint, pdftotext and
// LibreOffice's mail merge (office_merge.py beside this file).
namespace plj::client::test {

struct ToolRun {
    bool ok = false;
    QString output;  // standard output and error together
};

// Runs program with args; ok when it ended normally with exit code 0 within the time.
ToolRun runTool(const QString& program, const QStringList& args, int timeoutMs = 30000);

// Why the word processor's mail merge cannot run on this machine, or empty when it can.
QString officeMergeUnavailable();

// Merges document with its data file into a PDF in outDir, LibreOffice running with its own
// profile in profileDir.
ToolRun officeMerge(const QString& document, const QString& dataFile, const QString& outDir,
                    const QString& profileDir);

}  // namespace plj::client::test
