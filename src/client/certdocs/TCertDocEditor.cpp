/*
 * Runs the unpack-edit-pack cycle on a .docx. CreateTempFolder makes a fresh QTemporaryDir,
 * ExtractDocTemplate unzips the template into it, LoadXMLDoc and SaveXMLDoc read and write parts
 * addressed by member path, PackageDoc zips the folder to the target, and CleanTempFolder deletes
 * it. checkDoc and editXMLContent run these steps in that order and share temp_, which is non-null
 * only between creating and cleaning. touchFile is a separate write probe, used before a document
 * is made.
 */
#include "client/certdocs/TCertDocEditor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include "client/certdocs/CertDocError.h"
#include "core/ZipReader.h"
#include "core/ZipWriter.h"
#include "protocol/SoapError.h"

namespace plj::client {

const QString TCertDocEditor::kTempFolderPrefix = QStringLiteral("_PLJ_TEMPDOC");

TCertDocEditor::TCertDocEditor(QString templatePath, QString baseFolder)
    : template_(std::move(templatePath)), baseFolder_(std::move(baseFolder)) {}

TCertDocEditor::~TCertDocEditor() = default;

void TCertDocEditor::CreateTempFolder() {
    // A folder left over from an earlier call is removed first. If that removal fails,
    // CertDocError propagates and no new folder is made.
    if (temp_)
        CleanTempFolder();
    // A unique name: a folder of the same name that is not ours (or an earlier run's, still in
    // use) is never touched.
    auto temp = std::make_unique<QTemporaryDir>(
        QDir(baseFolder_).filePath(kTempFolderPrefix + QStringLiteral("-XXXXXX")));
    if (!temp->isValid())
        throw CertDocError(QStringLiteral("Keine Schreibrechte im Zielverzeichnis"));
    temp_ = std::move(temp);
}

void TCertDocEditor::CleanTempFolder() {
    if (!temp_)
        return;
    // temp_ is reset even when removal failed, so no later step reuses a half-removed folder.
    const bool removed = temp_->remove();
    temp_.reset();
    if (!removed)
        throw CertDocError(QStringLiteral("Temporäres Verzeichnis konnte nicht entfernt werden"));
}

QString TCertDocEditor::getTempDir() const {
    // Empty while no folder exists, so the single steps called out of order get an empty folder
    // path.
    return temp_ ? temp_->path() : QString();
}

void TCertDocEditor::ExtractDocTemplate() {
    const ZipReader reader = ZipReader::fromFile(template_);
    QString reason;
    if (!reader.extractTo(getTempDir(), reason))
        throw CertDocError(QStringLiteral("Die Vorlage \"%1\" kann nicht entpackt werden: %2")
                               .arg(QDir::toNativeSeparators(template_), reason));
}

void TCertDocEditor::PackageDoc(const QString& target) {
    QString reason;
    if (!ZipWriter::packFolder(getTempDir(), target, reason))
        throw CertDocError(reason);
}

QString TCertDocEditor::memberPath(const QString& member) const {
    // A member rejected by ZipReader::isSafePath throws before any path is joined to the folder.
    if (!ZipReader::isSafePath(member))
        throw CertDocError(QStringLiteral("Ungültiger Dokumentteil \"%1\"").arg(member));
    return QDir(getTempDir()).filePath(member);
}

ws::XmlDocument TCertDocEditor::LoadXMLDoc(const QString& member) const {
    QFile file(memberPath(member));
    if (!file.open(QIODevice::ReadOnly))
        throw CertDocError(QStringLiteral("Das Dokument enthält keinen Teil \"%1\"").arg(member));
    try {
        // Parse errors arrive as SoapError and are rethrown as CertDocError that names the member.
        return ws::XmlDocument::parse(file.readAll());
    } catch (const ws::SoapError& e) {
        throw CertDocError(QStringLiteral("Dokumentteil \"%1\": %2").arg(member, e.message()));
    }
}

void TCertDocEditor::SaveXMLDoc(const ws::XmlDocument& document, const QString& member) const {
    // QSaveFile writes beside the part and replaces it only on commit, so a failed write leaves
    // the extracted part as it was.
    QSaveFile file(memberPath(member));
    if (!file.open(QIODevice::WriteOnly) || file.write(document.toBytes()) < 0 || !file.commit())
        throw CertDocError(
            QStringLiteral("Dokumentteil \"%1\" konnte nicht gespeichert werden").arg(member));
}

TCertDocEditor::Documents TCertDocEditor::loadAll(const QStringList& members) const {
    Documents documents;
    // Parts load in the order given. A part that fails throws, so callers never get a partial
    // list.
    for (const QString& member : members)
        documents.push_back(LoadXMLDoc(member));
    return documents;
}

bool TCertDocEditor::checkDoc(const QStringList& members, const Callback& test) {
    if (!test)
        return false;
    bool passed = false;
    try {
        CreateTempFolder();
        ExtractDocTemplate();
        Documents documents = loadAll(members);
        // Any std::exception counts as a failed check, including a missing part or an unreadable
        // template.
        passed = test(documents);
    } catch (const std::exception&) {
        passed = false;
    }
    // Cleaning runs after both outcomes, so no folder outlives the check.
    try {
        CleanTempFolder();
    } catch (const CertDocError&) {
        // The verdict stands; QTemporaryDir has removed what it could.
    }
    return passed;
}

bool TCertDocEditor::editXMLContent(const QString& target, const QStringList& members) {
    if (!edit_)
        return false;
    try {
        CreateTempFolder();
        ExtractDocTemplate();
        Documents documents = loadAll(members);
        // When the callback returns false, the parts stay as extracted and the template is still
        // packed into target unchanged, and the method still returns true.
        if (edit_(documents)) {
            for (qsizetype i = 0; i < members.size(); ++i)
                SaveXMLDoc(documents[std::size_t(i)], members[i]);
        }
        PackageDoc(target);
    } catch (...) {
        // Resetting the QTemporaryDir deletes the folder through its destructor, which does not
        // throw, so the error rethrown is the original one.
        temp_.reset();  // removes the folder; the first error is the one to report
        throw;
    }
    // If removal fails after a successful pack, this throws even though target is already written.
    CleanTempFolder();
    return true;
}

bool touchFile(const QString& path, QString* message) {
    const QString folder = QFileInfo(path).absolutePath();
    bool ok = false;
    {
        // The probe gets a unique name in the target's folder, so an existing file at path is
        // never opened.
        QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".plj-probe-XXXXXX")));
        // Opening, writing one byte and flushing must all succeed. For example, a folder without
        // write permission already fails at open.
        ok = probe.open() && probe.write("x", 1) == 1 && probe.flush();
        // closing and removing happen when probe goes out of scope
        if (ok) {
            probe.close();
            // A probe that cannot be deleted again also counts as failure.
            ok = probe.remove();
        }
    }
    if (!ok && message) {
        *message = QStringLiteral(
                       "Die Vorlage konnte nicht erstellt werden. Sind Schreibberechtigungen in "
                       "\"%1\" vorhanden?")
                       .arg(QDir::toNativeSeparators(folder));
    }
    return ok;
}

}  // namespace plj::client
