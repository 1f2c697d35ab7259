#include "client/shell/MainWindowServices.h"

#include "client/shell/TMainForm.h"

namespace plj::client {

namespace {

TMainForm* mainForm() {
    return TMainForm::instance();
}

}  // namespace

void RefreshButton(bool skipTemplates) {
    if (TMainForm* form = mainForm()) {
        form->RefreshButton(skipTemplates);
    }
}

void ReloadAll() {
    if (TMainForm* form = mainForm()) {
        form->ReloadAll();
    }
}

void SubscribeForKeyCommand(QWidget* ownerForm, TKeyCommandCallback handler) {
    if (TMainForm* form = mainForm()) {
        form->SubscribeForKeyCommand(ownerForm, std::move(handler));
    }
}

bool SendKeyCommand(int key) {
    TMainForm* form = mainForm();
    return form != nullptr && form->SendKeyCommand(key);
}

void SetNewTimingData() {
    if (TMainForm* form = mainForm()) {
        form->SetNewTimingData();
    }
}

void ResetSetTimingData() {
    if (TMainForm* form = mainForm()) {
        form->ResetSetTimingData();
    }
}

void WebClientStatusChange(bool connected) {
    if (TMainForm* form = mainForm()) {
        form->WebClientStatusChange(connected);
    }
}
}  // namespace plj::client
