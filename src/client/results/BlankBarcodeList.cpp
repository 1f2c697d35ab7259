/*
 * Writes the CSV list of framed blank barcodes through a QSaveFile, so the target is replaced only
 * on a successful commit.
 */
#include "client/results/BlankBarcodeList.h"

#include <QSaveFile>

#include "client/results/BarcodeTexts.h"
#include "core/CodePage.h"

namespace plj::client {

bool writeBarcodeListCsv(const QString& fileName, int startId, int endId) {
    QString text = QStringLiteral("Codes\r\n");
    // The counter is qint64 so an endId equal to the int maximum still ends the loop; a startId
    // above endId writes only the header line.
    for (qint64 id = startId; id <= endId; ++id) {
        text += framedBarcodeText(encodeBlankBarcode(int(id))) + QStringLiteral("\r\n");
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = CodePage::windows1252().encode(text);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace plj::client
