#pragma once

#include "client/shell/IPortalImportChoice.h"
#include "client/shell/TPLJForm.h"

class QPushButton;

namespace plj::client {

// "Veranstaltung importieren" from the event choice: an exported event file, or the online
// portal in the browser (which hands the new event to the setup wizard).
class TCompImportSwitchForm : public TPLJForm, public IPortalImportChoice {
    Q_OBJECT
public:
    explicit TCompImportSwitchForm(QWidget* parent = nullptr);
    ~TCompImportSwitchForm() override;

    void reloadData() override {}
    void portalImportHandedOver() override;

    QPushButton* fileButton() const { return Button1; }
    QPushButton* portalButton() const { return Button2; }
    QPushButton* cancelButton() const { return Button3; }

protected:
    void formShown() override;

private:
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
};

}  // namespace plj::client
