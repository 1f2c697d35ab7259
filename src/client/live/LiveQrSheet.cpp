#include "client/live/LiveQrSheet.h"

#include <QPainter>
#include <algorithm>

#include "client/live/QrCode.h"
#include "client/printing/PrintCanvas.h"

namespace plj::client {

namespace {

// The light border a reader needs around the code, in modules.
constexpr int kQuietModules = 4;

void centred(PrintCanvas& canvas, int y, const QString& text) {
    canvas.drawText(std::max(0, (canvas.pageWidth() - canvas.textWidth(text)) / 2), y, text);
}

}  // namespace

bool drawLiveQrSheet(PrintCanvas& canvas, const QString& eventName, const QString& address) {
    const std::optional<QrCode> code = QrCode::encode(address.toUtf8());
    if (!code)
        return false;
    const int width = canvas.pageWidth();
    int y = -150;
    canvas.setFont(PrintFont{QStringLiteral("Verdana"), 90, true});
    centred(canvas, y, QStringLiteral("Live-Ergebnisse"));
    y -= 130;
    canvas.setFont(PrintFont{QStringLiteral("Verdana"), 60, false});
    centred(canvas, y, eventName);
    y -= 150;

    // About 13 cm wide, whole 0.1 mm per module so that every module has the same size.
    const int modules = code->size() + 2 * kQuietModules;
    const int module = std::max(1, std::min(1300, width - 100) / modules);
    const int side = module * modules;
    const int left = (width - side) / 2;
    canvas.setBrushColor(0x000000);
    for (int row = 0; row < code->size(); ++row) {
        for (int col = 0; col < code->size(); ++col) {
            if (!code->dark(col, row))
                continue;
            const int x = left + (col + kQuietModules) * module;
            const int top = y - (row + kQuietModules) * module;
            canvas.fillRect(PrintRect{x, top, x + module, top - module});
        }
    }
    y -= side + 60;

    canvas.setFont(PrintFont{QStringLiteral("Verdana"), 45, true});
    centred(canvas, y, address);
    y -= 110;
    canvas.setFont(PrintFont{QStringLiteral("Verdana"), 40, false});
    centred(canvas, y, QStringLiteral("Mit der Handykamera scannen oder die Adresse im Browser"));
    y -= 60;
    centred(canvas, y, QStringLiteral("öffnen (im Netz der Veranstaltung)."));
    return true;
}

QImage liveQrImage(const QString& address, int moduleSize) {
    const std::optional<QrCode> code = QrCode::encode(address.toUtf8());
    if (!code || moduleSize < 1)
        return {};
    const int side = (code->size() + 2 * kQuietModules) * moduleSize;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int row = 0; row < code->size(); ++row) {
        for (int col = 0; col < code->size(); ++col) {
            if (code->dark(col, row)) {
                painter.fillRect((col + kQuietModules) * moduleSize,
                                 (row + kQuietModules) * moduleSize, moduleSize, moduleSize,
                                 Qt::black);
            }
        }
    }
    return image;
}

}  // namespace plj::client
