#pragma once

#include "client/shell/TPLJForm.h"

class QAction;
class QLineEdit;

namespace plj::client {

class BarcodeCallbacks;

// "Barcode eingeben": a barcode typed by hand (Ctrl+B from every window of the client). Enter
// hands the text on as a scanned barcode and closes the window; Esc closes it.
//
// The window also reports barcodes that no window accepts ("Ungültiger Barcode").
class TBarcodeInputForm : public TPLJForm {
    Q_OBJECT
public:
    explicit TBarcodeInputForm(QWidget* parent = nullptr);
    TBarcodeInputForm(BarcodeCallbacks& callbacks, QWidget* parent);

    void reloadData() override {}

    // Hands the text to the windows that act on barcodes; false when none took it.
    bool processBarcode(const QString& text);

    QLineEdit* edit() const { return edit_; }

    // Puts Ctrl+B on a window that is shown for the whole run (the main window), so that it
    // opens the barcode input from whichever window of the client is active.
    static QAction* installShortcut(QWidget* host);

protected:
    void formShown() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void enter();

    BarcodeCallbacks& callbacks_;
    QLineEdit* edit_;
};

}  // namespace plj::client
