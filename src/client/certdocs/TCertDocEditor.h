#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "protocol/XmlDocument.h"

namespace plj::client {

// Edits XML parts of an Office Open XML document (.docx): unpacks the template into a temporary
// folder inside the base folder (the target's folder, so the packed result is written on the
// same drive), loads the named parts, lets a callback change them, saves them and packs the
// folder into the target. The temporary folder has a unique name and never outlives an
// operation, also after an error.
class TCertDocEditor {
public:
    using Documents = std::vector<ws::XmlDocument>;
    // Gets the loaded parts in the order they were named; true: the document passes / save it.
    using Callback = std::function<bool(Documents& documents)>;

    // The prefix of the temporary folders inside the base folder.
    static const QString kTempFolderPrefix;

    TCertDocEditor(QString templatePath, QString baseFolder);
    ~TCertDocEditor();
    TCertDocEditor(const TCertDocEditor&) = delete;
    TCertDocEditor& operator=(const TCertDocEditor&) = delete;

    void setEditCallback(Callback callback) { edit_ = std::move(callback); }

    // Unpacks the template, loads members and returns test's verdict; false when test is empty
    // or anything fails (a broken or hostile template fails quietly: it is then copied as it is
    // and linked by hand).
    bool checkDoc(const QStringList& members, const Callback& test);
    // False when no edit callback is set. Otherwise unpacks, loads members, calls the callback,
    // saves the members when it returned true, packs into target and returns true. Failures
    // throw CertDocError.
    bool editXMLContent(const QString& target, const QStringList& members);

    // The single steps; each throws CertDocError.
    void CreateTempFolder();
    void CleanTempFolder();
    void ExtractDocTemplate();
    // Writes the folder's files as a zip archive (deflate, level 6) to target, atomically: the
    // old target stays until the new one is complete, and target may be the template itself.
    void PackageDoc(const QString& target);
    QString getTempDir() const;
    ws::XmlDocument LoadXMLDoc(const QString& member) const;
    void SaveXMLDoc(const ws::XmlDocument& document, const QString& member) const;

private:
    Documents loadAll(const QStringList& members) const;
    QString memberPath(const QString& member) const;

    QString template_;
    QString baseFolder_;
    Callback edit_;
    std::unique_ptr<QTemporaryDir> temp_;
};

// Whether a file can be written at path: writes and deletes a uniquely named file in path's
// folder; an existing file at path is left untouched. On failure message (when given) is set to
// the text the window shows.
bool touchFile(const QString& path, QString* message);

}  // namespace plj::client
