#pragma once

#include "client/certificates/TCertForm.h"
#include "client/shell/ICupCertForm.h"

namespace plj::client {

// The certificate and result compilations of a cup: the compilation window made for the cup
// the cup window names. Its available results are the cup's aggregators; its compilations
// are stored with the cup and shown in the cup layout of the compilation view.
class TCupCertForm : public TCertForm, public ICupCertForm {
    Q_OBJECT
public:
    explicit TCupCertForm(QWidget* parent = nullptr);

    // ICupCertForm
    void ShowCertForm(int cupId) override;
    int shownCup() const override { return cupId(); }

    // TPLJForm: nothing to load before a cup is chosen.
    void reloadData() override;
    // The window's caption for the cup's name.
    static QString captionFor(const QString& cupName);

protected:
    void availableLoaded(const TCertResponse& answer) override;
};

}  // namespace plj::client
