#pragma once

#include "client/platform/ShellOpener.h"

#include <QList>
#include <QUrl>

namespace plj::client::test {

// Stands in for the desktop: records what would have been opened and answers as told.
class RecordingShellOpener final : public ShellOpener {
public:
    bool open(const QUrl& url) override {
        opened.append(url);
        return succeed;
    }

    QList<QUrl> opened;
    bool succeed = true;

    // Installs a fresh one; the global seam owns it.
    static RecordingShellOpener* install();
};

}  // namespace plj::client::test
