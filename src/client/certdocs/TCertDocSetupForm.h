#pragma once

#include <QString>

#include "client/certdocs/TMergeDocSetupForm.h"
#include "client/shell/ICertDocSetup.h"

namespace plj::client {

// "Urkunde für Wertung einrichten": links an evaluation with a mail-merge certificate document
// whose data file is named after the evaluation.
class TCertDocSetupForm : public TMergeDocSetupForm, public ICertDocSetup {
    Q_OBJECT
public:
    explicit TCertDocSetupForm(QWidget* parent = nullptr);
    ~TCertDocSetupForm() override;

    // ICertDocSetup
    void setCertStatusCallback(ICertDocSetup::StatusCallback callback) override;
    void showCertDocSetup(const QString& evaluationName, int collectionId, bool isCup) override;
    void loadCertDocPath(int collectionId) override;
    void removeCertDocPath(int collectionId) override;

    void showDialog(const QString& evaluationName, int collectionId, bool isCup);

    // The standard template beside the program.
    static QString standardTemplate();

protected:
    QString dataFileFor(const QString& document) const override;
    QString proposedBaseName() const override;
    void statusReported(int status, const QString& path, const QString& type, int ownerId) override;

private:
    ICertDocSetup::StatusCallback certStatus_;
};

}  // namespace plj::client
