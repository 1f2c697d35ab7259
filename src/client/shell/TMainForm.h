#pragma once

#include "client/shell/TPLJForm.h"

class QMenuBar;

namespace plj::client {

// The main window, for now a frame: its caption (which the running-client registry
// serves), a menu with "Client Beenden", and the orderly end of the program when it closes.
// Its caption reads "Talentis - Wettkampfprogramm - Starting..." until start-up is done.
class TMainForm : public TPLJForm {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);

    void reloadData() override;

    // Brings the window to the front at another program's request.
    void activateFromOutside();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMenuBar* menuBar_;
};

}  // namespace plj::client
