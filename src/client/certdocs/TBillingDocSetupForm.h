#pragma once

#include "client/certdocs/TEventDocSetupForm.h"

namespace plj::client {

// "Quittungen einrichten": links an event with a mail-merge document holding one receipt per
// school; its data file "Quittungsdaten.csv" is written by the club window.
class TBillingDocSetupForm : public TEventDocSetupForm {
    Q_OBJECT
public:
    explicit TBillingDocSetupForm(QWidget* parent = nullptr);
    ~TBillingDocSetupForm() override;

protected:
    QString dataFileFor(const QString& document) const override;
    QString proposedBaseName() const override;
};

}  // namespace plj::client
