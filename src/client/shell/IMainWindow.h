#pragma once

#include "client/shell/IWebUIMainWindow.h"
#include "client/shell/MainWindowServices.h"

class QWidget;

namespace plj::client {

// What the main window (role MainForm) does for the other windows; they reach it through
// MainWindowServices without knowing the main window.
class IMainWindow : public IWebUIMainWindow {
public:
    virtual void ReloadAll() = 0;
    virtual void SubscribeForKeyCommand(QWidget* ownerForm, TKeyCommandCallback handler) = 0;
    virtual bool SendKeyCommand(int key) = 0;
    virtual void SetNewTimingData() = 0;
    virtual void ResetSetTimingData() = 0;
};

}  // namespace plj::client
