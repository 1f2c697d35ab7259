// The certificate actions of the compilation view: the linked certificate document, its data
// file and the set-up window (role CertDocSetupForm), reached through ICertDocSetup.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QTreeView>

#include "client/certificates/DataViewModel.h"
#include "client/certificates/TDataViewForm.h"
#include "client/platform/Prompter.h"
#include "client/platform/ShellOpener.h"
#include "client/shell/CsvExport.h"
#include "client/shell/ICertDocSetup.h"
#include "client/shell/Language.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

// Looks up the window registered under the role CertDocSetupForm as an ICertDocSetup. Each caller
// in this file checks the result for null, so with no such window an action simply has no effect.
ICertDocSetup* certDocSetup() {
    return WindowRegistry::instance().as<ICertDocSetup>(roles::CertDocSetupForm);
}

}  // namespace

// Creates the "Urkunden" menu and its three actions and stores them in SetupAction, PrintAction
// and DiscardAction. updateCertActions uses these pointers without checks, so this must run before
// that method.
void TDataViewForm::buildCertActions() {
    QMenu* menu = MenuBar1->addMenu(QStringLiteral("Urkunden"));
    menu->setObjectName(QStringLiteral("Urkunden1"));
    SetupAction = menu->addAction(
        replaceLanguageString(QStringLiteral("Urkundenvorlage einrichten%lcMenuDots%")));
    SetupAction->setObjectName(QStringLiteral("Urkundenvorlageeinrichten1"));
    connect(SetupAction, &QAction::triggered, this, [this] { setupCertDoc(); });
    PrintAction = menu->addAction(
        replaceLanguageString(QStringLiteral("Urkunden drucken/editieren%lcMenuDots%")));
    PrintAction->setObjectName(QStringLiteral("Urkundendruckeneditieren1"));
    connect(PrintAction, &QAction::triggered, this, [this] { printCertificates(); });
    DiscardAction = menu->addAction(
        replaceLanguageString(QStringLiteral("Urkundenvorlage verwerfen%lcMenuDots%")));
    DiscardAction->setObjectName(QStringLiteral("Urkundenvorlageverwerfen1"));
    connect(DiscardAction, &QAction::triggered, this, [this] { discardCertDoc(); });
}

// The data file sits in the folder of the linked document and is named after name_ through
// makeSafeFileName plus ".csv". For example, a document "C:/Urkunden/vorlage.docx" and a name
// "Lauf 1" give "C:/Urkunden/" + makeSafeFileName("Lauf 1") + ".csv". With no linked document the
// result is empty.
QString TDataViewForm::certDataFile() const {
    if (certDocPath_.isEmpty())
        return QString();
    return QFileInfo(certDocPath_)
        .absoluteDir()
        .filePath(makeSafeFileName(name_) + QStringLiteral(".csv"));
}

// Stores the linked path, where empty means no link, and registers this view for the set-up
// window's status reports before refreshing the actions. certStatus calls back into here, so the
// callback is registered again on most reports.
void TDataViewForm::setCertPath(const QString& path) {
    certDocPath_ = path;
    if (ICertDocSetup* setup = certDocSetup()) {
        setup->setCertStatusCallback(
            [this](int status, const QString& reported) { certStatus(status, reported); });
    }
    updateCertActions();
}

// Collects the view's state into CertActionState::Input and lets CertActionState::of decide what
// is enabled, the print caption and which notes show. For an empty path, fileExists is false
// without touching the file system.
void TDataViewForm::updateCertActions() {
    CertActionState::Input input;
    input.path = certDocPath_;
    input.fileExists = !certDocPath_.isEmpty() && QFileInfo(certDocPath_).isFile();
    input.hasRows = model_->rowCount() > 0;
    input.isCup = isCup_;
    input.loading = loading_;
    input.savingPath = savingPath_;
    input.removingPath = removingPath_;
    certState_ = CertActionState::of(input);
    SetupAction->setEnabled(certState_.setup);
    PrintAction->setEnabled(certState_.print);
    PrintAction->setText(replaceLanguageString(certState_.printCaption));
    DiscardAction->setEnabled(certState_.discard);
    LinkGroup->setVisible(certState_.linkShown);
    // The link text is set even while LinkGroup is hidden. The path is HTML-escaped so that
    // characters such as '<' or '&' cannot break the anchor markup.
    LinkLabel->setText(QStringLiteral("<a href=\"doc\">%1</a>")
                           .arg(QDir::toNativeSeparators(certDocPath_).toHtmlEscaped()));
    MissingLabel->setVisible(certState_.missingNote);
}

// Handles the set-up window's progress reports. Each Saving/Removing report sets a busy flag that
// the matching success or failure report clears, so updateCertActions can account for a change
// still under way. Kinds not listed are ignored.
void TDataViewForm::certStatus(int status, const QString& path) {
    switch (status) {
        case ICertDocSetup::PathLoaded:
            setCertPath(path);
            break;
        case ICertDocSetup::SavingPath:
            savingPath_ = true;
            updateCertActions();
            break;
        case ICertDocSetup::PathSaved:
            savingPath_ = false;
            setCertPath(path);
            // Once the path is saved, the data file is written and the document opened at once,
            // just as if Print had been chosen.
            printCertificates();
            break;
        case ICertDocSetup::RemovingPath:
            removingPath_ = true;
            updateCertActions();
            break;
        case ICertDocSetup::PathRemoved: {
            removingPath_ = false;
            // Only now that the link is gone are its files deleted.
            const QStringList files = std::exchange(deleteWhenUnlinked_, {});
            // std::exchange empties deleteWhenUnlinked_ before any file is removed. The result of
            // QFile::remove is not checked, so a file that is already gone does not stop the
            // others.
            for (const QString& file : files)
                QFile::remove(file);
            setCertPath(QString());
            break;
        }
        case ICertDocSetup::SavingFailed:
            savingPath_ = false;
            updateCertActions();
            break;
        // The link is kept when removal fails, so the files chosen for deletion are dropped and
        // not deleted by a later PathRemoved.
        case ICertDocSetup::RemovingFailed:
            removingPath_ = false;
            deleteWhenUnlinked_.clear();
            updateCertActions();
            break;
        default:
            break;
    }
}

// The callback is registered before the set-up window is shown, so its PathLoaded or PathSaved
// report reaches certStatus.
void TDataViewForm::setupCertDoc() {
    if (ICertDocSetup* setup = certDocSetup()) {
        setup->setCertStatusCallback(
            [this](int status, const QString& reported) { certStatus(status, reported); });
        setup->showCertDocSetup(name_, collectionId_, isCup_);
    }
}

// Writes the shown list as CSV into certDataFile() and then opens the linked document with the
// system's handler. It returns true only if both steps succeed. With no providers it warns and
// returns false; with no linked document it returns false silently.
bool TDataViewForm::printCertificates() {
    if (providers_.empty()) {
        prompter().showMessage(this, QStringLiteral("Urkunden anlegen"),
                               QStringLiteral("Keine gültigen Wertungen zum Exportieren in der "
                                              "Urkunden-/Ergebnisvorlage angelegt"),
                               Prompter::Kind::Warning);
        return false;
    }
    if (certDocPath_.isEmpty())
        return false;
    const QString dataFile = certDataFile();
    const int certificate = model_->table().certificateColumn();
    // Cup compilations use cupCsvLayout(true), which gives result columns and the certificate
    // captions "Name" and "Team". Other compilations use csvOfListView's default layout.
    const QByteArray text = isCup_
                                ? csvOfListView(*ListView1, certificate, true, cupCsvLayout(true))
                                : csvOfListView(*ListView1, certificate, true);
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed or
    // short write therefore leaves an earlier data file in place, and cancelWriting drops the
    // partial output.
    QSaveFile file(dataFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        file.cancelWriting();
        prompter().showMessage(this, QStringLiteral("Urkunden erstellen"),
                               QStringLiteral("Daten konnten nicht nach \"%1\" exportiert werden.")
                                   .arg(QDir::toNativeSeparators(dataFile)),
                               Prompter::Kind::Error);
        return false;
    }
    if (!shellOpener().openFile(certDocPath_)) {
        // The suffix is shown with its dot, so "docx" appears as ".docx". A document without a
        // suffix leaves the placeholder empty.
        const QString suffix = QFileInfo(certDocPath_).suffix();
        prompter().showMessage(
            this, QStringLiteral("Urkunden anzeigen"),
            QStringLiteral("Urkundenvorlage konnte nicht geöffnet werden. Stellen Sie sicher, "
                           "dass ein Programm zum Öffnen von %1-Dateien eingerichtet ist.")
                .arg(suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix),
            Prompter::Kind::Error);
        return false;
    }
    return true;
}

// Asks how to discard the link and then has the set-up window remove it. The files in
// deleteWhenUnlinked_ are deleted only when PathRemoved arrives. If the document exists, Yes marks
// both document and data file, No removes only the link, and Cancel stops. If it is not found
// locally, a yes/no question decides and nothing is deleted.
void TDataViewForm::discardCertDoc() {
    if (certDocPath_.isEmpty())
        return;
    ICertDocSetup* setup = certDocSetup();
    const QString caption = QStringLiteral("Urkundenvorlage verwerfen");
    if (QFileInfo(certDocPath_).isFile()) {
        Prompter::Question question;
        question.caption = caption;
        question.text = QStringLiteral(
            "Sollen auch die Daten(csv)- und Urkundendatei gelöscht werden?\nEin Klick auf "
            "\"Nein\" entfernt nur den Link zur Urkunde aus dem Programm.");
        question.buttons = Prompter::Buttons::YesNoCancel;
        const Prompter::Answer answer = prompter().ask(this, question);
        if (answer == Prompter::Answer::Cancel)
            return;
        // Cleared first so that a list left from an earlier discard is not used again.
        deleteWhenUnlinked_.clear();
        if (answer == Prompter::Answer::Yes)
            deleteWhenUnlinked_ = {certDocPath_, certDataFile()};
    } else {
        const QString text =
            QStringLiteral(
                "Die verknüpfte Urkundendatei \"%1\" wurde auf diesem Computer nicht "
                "gefunden.\nMöglicherweise ist sie auf einem anderen Computer "
                "eingerichtet.\n\nMöchten Sie die Verküpfung dennoch entfernen?")
                .arg(QDir::toNativeSeparators(certDocPath_));
        if (!prompter().askYesNo(this, caption, text))
            return;
        deleteWhenUnlinked_.clear();
    }
    // The set-up window does the removal itself. The callback is registered again so that its
    // RemovingPath and PathRemoved reports reach certStatus.
    if (setup != nullptr) {
        setup->setCertStatusCallback(
            [this](int status, const QString& reported) { certStatus(status, reported); });
        setup->removeCertDocPath(collectionId_);
    }
}

}  // namespace plj::client
