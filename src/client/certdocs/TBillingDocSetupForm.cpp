/*
 * The receipts set-up window. The receipts kind configures the shared TEventDocSetupForm. The two
 * overrides supply the data file that belongs beside a chosen document (taken from ReceiptData)
 * and the proposed file name "Quittungen".
 */
#include "client/certdocs/TBillingDocSetupForm.h"

#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/teams/ReceiptData.h"

namespace plj::client {
namespace {

// A namespace-scope initializer, so the factory for this window role is registered when the
// program starts up, before any window is asked for.
const bool registered = WindowRegistry::registerFactory(
    {roles::BillingDocSetupForm, 100, [] { return std::make_unique<TBillingDocSetupForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

}  // namespace

TBillingDocSetupForm::TBillingDocSetupForm(QWidget* parent)
    : TEventDocSetupForm(DocSetupKind::receipts(), parent) {
    setObjectName(roles::BillingDocSetupForm.name());
}

TBillingDocSetupForm::~TBillingDocSetupForm() = default;

QString TBillingDocSetupForm::dataFileFor(const QString& document) const {
    return ReceiptData::dataFileOf(document);
}

QString TBillingDocSetupForm::proposedBaseName() const {
    return QStringLiteral("Quittungen");
}

}  // namespace plj::client
