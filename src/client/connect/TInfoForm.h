#pragma once

#include "client/shell/TPLJForm.h"

class QLabel;

namespace plj::client {
class OwnServerKey;
}

namespace plj::client {

// The information window "Pellora Zevave - Informationen": what the program is, the client's
// version and, once read, the server's version. Shown modally, horizontally centred with its
// top at the screen height / 2.618. On the server's own PC it also shows the server's access
// key for the organiser to pass on to the other PCs.
class TInfoForm : public TPLJForm {
    Q_OBJECT
public:
    explicit TInfoForm(QWidget* parent = nullptr);

    void reloadData() override;

    // "Version 3.7.1.0.TLNS", or "Version unbekannt" without a file version.
    static QString versionText(const QString& fileVersion);

    QLabel* versionLabel() const { return VersionLabel; }
    QLabel* serverVersionLabel() const { return ServerVersionLabel; }
    QLabel* accessKeyLabel() const { return AccessKeyLabel; }
    OwnServerKey* ownServerKey() const { return ownKey_; }

protected:
    void formShown() override;

private:
    QLabel* VersionLabel;
    QLabel* ServerVersionLabel;
    QLabel* AccessKeyLabel;
    OwnServerKey* ownKey_;
};

}  // namespace plj::client
