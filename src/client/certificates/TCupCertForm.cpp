/*
 * Registers the cup variant of the compilation window and binds it to a cup chosen from outside.
 * ShowCertForm asks about unsaved changes, drops the previous cup's data when the cup changes,
 * stores the cup, reloads only a window already on screen, and shows it. Nothing loads while no
 * cup is set, and the caption takes the cup's name once the available results arrive.
 */
#include "client/certificates/TCupCertForm.h"

#include "client/certificates/TCertResponse.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

const bool registered = WindowRegistry::registerFactory(
    {roles::CupCertForm, 100, [] { return std::make_unique<TCupCertForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

const QString kCaption = QStringLiteral("Urkunden / Ergebniszusammenstellungen");

}  // namespace

TCupCertForm::TCupCertForm(QWidget* parent) : TCertForm(roles::CupCertForm, parent) {}

QString TCupCertForm::captionFor(const QString& cupName) {
    return cupName.isEmpty() ? kCaption : cupName + QStringLiteral(" - ") + kCaption;
}

void TCupCertForm::ShowCertForm(int cupId) {
    if (cupId == 0)
        return;
    // When the unsaved-changes question returns true the call ends here, so the shown cup and its
    // edits stay as they were.
    if (hasOverallDirtyData() && showDirtyDataMessage(QString(), reloadMessage))
        return;
    clearAllDirtyData();
    if (cupId != this->cupId()) {
        // Another cup: nothing of the previous one stays listed or current.
        unload();
        setWindowTitle(captionFor(QString()));
    }
    setCupId(cupId);
    // show() on a window already visible brings no new load, so a visible window is reloaded
    // directly.
    if (isVisible())
        reloadData();
    show();
}

void TCupCertForm::reloadData() {
    if (cupId() != 0)
        TCertForm::reloadData();
}

void TCupCertForm::availableLoaded(const TCertResponse& answer) {
    setWindowTitle(captionFor(answer.cupName));
}

}  // namespace plj::client
