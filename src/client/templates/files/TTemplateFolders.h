#pragma once

#include <QString>
#include <QStringList>

namespace plj::client::templates {

// Where the template files lie: in the program's data folder (see DataFolder), in
// "CompetitionTypes" ("*.pct") and "Templates" ("*.pdt", "*.prt", "*.pdf").
class TTemplateFolders {
public:
    // The folder holding both; empty means the running program's data folder.
    explicit TTemplateFolders(QString programFolder = QString());

    // Throws ETemplateError "Ordner für Veranstaltungstypen wurde nicht unter P gefunden."
    // when the folder does not exist.
    QString competitionTypesFolder() const;
    // Creates the folder when it is missing.
    QString templatesFolder() const;

    // Full paths, sorted by file name.
    QStringList competitionTypeFiles() const;
    QStringList disciplineTemplateFiles() const;
    QStringList resultTemplateFiles() const;
    QStringList documentationFiles() const;

private:
    static QStringList files(const QString& folder, const QString& pattern);
    QString programFolder_;
};

}  // namespace plj::client::templates
