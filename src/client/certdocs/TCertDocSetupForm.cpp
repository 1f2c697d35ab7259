/*
 * The certificate set-up window: TMergeDocSetupForm configured with the certificates kind, where
 * the owner is an evaluation's collection ID. The ICertDocSetup calls forward to the base's path
 * requests (getPath, removePath) and to showDialog. statusReported passes each status and path on
 * to the registered callback. The data file and the proposed document name come from CertDocPaths,
 * using the owner name that prepare stores.
 */
#include "client/certdocs/TCertDocSetupForm.h"

#include "client/certdocs/CertDocPaths.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {
namespace {

// The initializer registers the window's factory when the program starts up, the same way as the
// other set-up windows.
const bool registered = WindowRegistry::registerFactory(
    {roles::CertDocSetupForm, 100, [] { return std::make_unique<TCertDocSetupForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

}  // namespace

TCertDocSetupForm::TCertDocSetupForm(QWidget* parent)
    : TMergeDocSetupForm(DocSetupKind::certificates(), parent) {
    setObjectName(roles::CertDocSetupForm.name());
}

TCertDocSetupForm::~TCertDocSetupForm() = default;

QString TCertDocSetupForm::standardTemplate() {
    return templatePath(DocSetupKind::certificates());
}

void TCertDocSetupForm::setCertStatusCallback(ICertDocSetup::StatusCallback callback) {
    certStatus_ = std::move(callback);
}

void TCertDocSetupForm::showCertDocSetup(const QString& evaluationName, int collectionId,
                                         bool isCup) {
    showDialog(evaluationName, collectionId, isCup);
}

void TCertDocSetupForm::loadCertDocPath(int collectionId) {
    getPath(collectionId);
}

void TCertDocSetupForm::removeCertDocPath(int collectionId) {
    removePath(collectionId);
}

// The type and owner ID are dropped, because the certificate callback takes only status and path.
// Without a callback, nothing happens.
void TCertDocSetupForm::statusReported(int status, const QString& path, const QString&, int) {
    if (certStatus_)
        certStatus_(status, path);
}

QString TCertDocSetupForm::dataFileFor(const QString& document) const {
    return CertDocPaths::dataFile(document, ownerName());
}

QString TCertDocSetupForm::proposedBaseName() const {
    // The first and third arguments are empty, so the proposal depends only on the owner name.
    return CertDocPaths::proposedDocument(QString(), ownerName(), QString());
}

// Example: evaluation "Sprint" gives the window title 'Urkunde für Wertung "Sprint" einrichten'
// and the group title with "Neue " in front.
void TCertDocSetupForm::showDialog(const QString& evaluationName, int collectionId, bool isCup) {
    const QString caption =
        QStringLiteral("Urkunde für Wertung \"%1\" einrichten").arg(evaluationName);
    prepare(caption, QStringLiteral("Neue ") + caption, evaluationName, collectionId);
    // Modality is set on each showing, before show() takes effect.
    setWindowModality(Qt::ApplicationModal);
    show();
    // For a cup, the hint appears only after the window is shown, so it opens on top of it.
    if (isCup)
        ShowHint(QStringLiteral("NO_CUP_CERT_TEMPLATE"));
}

}  // namespace plj::client
