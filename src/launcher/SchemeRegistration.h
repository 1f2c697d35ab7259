#pragma once

#include <QString>

namespace plj::launcher {

// The launcher as the desktop's handler of "pljwc:" addresses: a desktop entry
// $XDG_DATA_HOME/applications/pljwc-launcher.desktop and the line
// "x-scheme-handler/pljwc=pljwc-launcher.desktop" in [Default Applications] of
// $XDG_CONFIG_HOME/mimeapps.list (every other line kept). Files are written only when their
// content changes, each replaced as a whole.
class SchemeRegistration {
public:
    static constexpr char kDesktopFileName[] = "pljwc-launcher.desktop";
    static constexpr char kMimeType[] = "x-scheme-handler/pljwc";

    // Folders default to the user's (XDG_DATA_HOME, XDG_CONFIG_HOME and their fallbacks).
    explicit SchemeRegistration(QString dataHome = QString(), QString configHome = QString());

    bool registerLauncher(const QString& launcherPath) const;
    // Removes the entry and the association, if they are ours; nothing registered is fine.
    bool unregisterLauncher() const;

    QString desktopFilePath() const;
    QString mimeAppsPath() const;

    // The desktop entry for a launcher at this path.
    static QByteArray desktopEntry(const QString& launcherPath);
    // mimeapps.list with the association set (or removed), every other line kept.
    static QByteArray withAssociation(const QByteArray& mimeApps, bool present);

private:
    QString dataHome_;
    QString configHome_;
};

}  // namespace plj::launcher
