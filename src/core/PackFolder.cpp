// Build tool: packs a folder into a zip archive with the program's own writer, so that
// documents shipped with the programs (the certificate template) are kept as reviewable text
// in the repository and packed the same way the client packs them.
//   plj_pack_folder FOLDER TARGET
#include <QCoreApplication>
#include <QTextStream>

#include "core/ZipWriter.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: plj_pack_folder FOLDER TARGET\n";
        return 2;
    }
    QString reason;
    if (!plj::ZipWriter::packFolder(args[1], args[2], reason)) {
        err << reason << '\n';
        return 1;
    }
    return 0;
}
