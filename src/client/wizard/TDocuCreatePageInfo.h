#pragma once

#include "client/wizard/TWizardPageInfo.h"

namespace plj::client::wizard {

class TDocuCreateTab;

// "Dokumentation erstellen" (only for types with the option "CreateDocumentationOption"):
// when ticked, the documentation PDFs of the chosen disciplines are collected and a file to
// save their join to must be chosen.
class TDocuCreatePageInfo final : public TWizardPageInfo {
public:
    explicit TDocuCreatePageInfo(TWizardContext& context);

    void onActivatePage() override;
    TNext NextButtonClick() override;

    // The proposed file: the event's name followed by "_Disziplinbeschreibungen.pdf".
    static QString proposedFileName(const QString& eventName);
    void chooseFile();

    TDocuCreateTab* tab() const { return tab_; }

protected:
    QStringList inputErrors() const override;

private:
    void collect();

    TDocuCreateTab* tab_;
};

}  // namespace plj::client::wizard
