/*
 * Draws the printed live-results sheet and the server key page onto a PrintCanvas, and renders the
 * QR code as a screen image. On the canvas, y starts at -150 and each line moves further down by
 * subtracting. Both QR renderers leave a light border of kQuietModules modules around the code.
 */
#include "client/live/LiveQrSheet.h"

#include <QPainter>
#include <algorithm>

#include "client/live/QrCode.h"
#include "client/printing/PrintCanvas.h"
#include "protocol/AccessKey.h"

namespace plj::client {

namespace {

// The light border a reader needs around the code, in modules.
constexpr int kQuietModules = 4;

void centred(PrintCanvas& canvas, int y, const QString& text) {
    // The x position is clamped to 0, so text wider than the page starts at the left edge instead
    // of a negative x.
    canvas.drawText(std::max(0, (canvas.pageWidth() - canvas.textWidth(text)) / 2), y, text);
}

}  // namespace

bool drawLiveQrSheet(PrintCanvas& canvas, const QString& eventName, const QString& address) {
    const std::optional<QrCode> code = QrCode::encode(address.toUtf8());
    // An address that cannot be encoded draws nothing and returns false.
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
    // Integer division gives every module the same whole size, at least 1. Example: a 29-module
    // code plus its border makes 37 modules, and 1300 / 37 = 35, so the symbol is 1295 units wide,
    // centred by left.
    const int module = std::max(1, std::min(1300, width - 100) / modules);
    const int side = module * modules;
    const int left = (width - side) / 2;
    canvas.setBrushColor(0x000000);
    for (int row = 0; row < code->size(); ++row) {
        for (int col = 0; col < code->size(); ++col) {
            if (!code->dark(col, row))
                continue;
            const int x = left + (col + kQuietModules) * module;
            // Rows run downward, so each module's rectangle spans from top to top - module.
            const int top = y - (row + kQuietModules) * module;
            canvas.fillRect(PrintRect{x, top, x + module, top - module});
        }
    }
    // Moves below the whole symbol, border included, plus a gap of 60.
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

void drawAccessKeyPage(PrintCanvas& canvas, const QString& eventName, const QString& key) {
    int y = -150;
    canvas.setFont(PrintFont{QStringLiteral("Verdana"), 80, true});
    centred(canvas, y, QStringLiteral("Zugangsschlüssel des Servers"));
    y -= 120;
    canvas.setFont(PrintFont{QStringLiteral("Verdana"), 50, false});
    centred(canvas, y, eventName);
    y -= 220;
    // Two lines of four groups, large enough to type from across a desk.
    const QStringList groups = plj::ws::AccessKey::grouped(key).split(QLatin1Char('-'));
    canvas.setFont(PrintFont{QStringLiteral("Courier New"), 90, true});
    // Four groups per line. Example: 8 groups give two lines of four; 5 groups give a line of four
    // and a line of one.
    for (qsizetype i = 0; i < groups.size(); i += 4) {
        centred(canvas, y, groups.mid(i, 4).join(QLatin1Char('-')));
        y -= 150;
    }
    y -= 80;
    canvas.setFont(PrintFont{QStringLiteral("Verdana"), 40, false});
    centred(canvas, y, QStringLiteral("Nur für die PCs der Organisatoren: im Programm eingeben,"));
    y -= 60;
    centred(canvas, y, QStringLiteral("wenn es nach dem Zugangsschlüssel fragt."));
    y -= 60;
    canvas.setFont(PrintFont{QStringLiteral("Verdana"), 40, true});
    centred(canvas, y, QStringLiteral("Nicht aushängen und nicht weitergeben."));
}

// Returns an empty image when encoding fails or moduleSize is below 1. Example: a 25-module code
// at size 3 gives a 99-pixel square, since (25 + 8) * 3 = 99. The white fill forms the border, and
// image rows grow downward, unlike on the canvas.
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
