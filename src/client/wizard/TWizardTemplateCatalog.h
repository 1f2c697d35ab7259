#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "client/templates/files/TDisciplineTemplateWrapper.h"
#include "client/templates/files/TResEvalTemplateWrapper.h"
#include "client/templates/files/TTemplateFolders.h"

namespace plj::client::templates {
class TCompetitionType;
}

namespace plj::client::wizard {

// The discipline templates ("*.pdt"), evaluation templates ("*.prt") and documentation PDFs
// ("*.pdf") of the template folder, loaded once per run of the wizard and owned here; the
// age classes of the competition types refer to the wrappers while the wizard runs.
class TWizardTemplateCatalog {
public:
    explicit TWizardTemplateCatalog(templates::TTemplateFolders folders);

    // Loads the files on first call; returns the files that could not be read, each as
    // ‹Disziplinvorlage F konnte nicht geladen werden: M› (resp. "Auswertungsvorlage").
    QStringList loadDisciplines();
    QStringList loadEvaluations();
    bool disciplinesLoaded() const { return disciplinesLoaded_; }
    bool evaluationsLoaded() const { return evaluationsLoaded_; }

    const std::vector<std::unique_ptr<templates::TDisciplineTemplateWrapper>>& disciplines() const {
        return disciplines_;
    }
    const std::vector<std::unique_ptr<templates::TResEvalTemplateWrapper>>& evaluations() const {
        return evaluations_;
    }
    std::vector<templates::TResEvalTemplateWrapper*> evaluationPointers() const;

    templates::TDisciplineTemplateWrapper* disciplineFor(const QString& hashValue,
                                                         const QString& algorithm) const;
    templates::TResEvalTemplateWrapper* evaluationFor(const QString& hashValue,
                                                      const QString& algorithm) const;

    // The documentation PDF with this reference, if the folder holds it.
    std::optional<QString> documentationFor(const QString& hashValue, const QString& algorithm);

    // Collects the documentation PDFs of the disciplines chosen for the ticked age classes
    // into the type's documentation list (named by the discipline's display name, so a
    // discipline chosen for several age classes is documented once).
    void collectDocumentation(templates::TCompetitionType& type);

    const templates::TTemplateFolders& folders() const { return folders_; }

private:
    templates::TTemplateFolders folders_;
    bool disciplinesLoaded_ = false;
    bool evaluationsLoaded_ = false;
    bool documentationLoaded_ = false;
    std::vector<std::unique_ptr<templates::TDisciplineTemplateWrapper>> disciplines_;
    std::vector<std::unique_ptr<templates::TResEvalTemplateWrapper>> evaluations_;
    // Documentation PDFs: file and the hash of its content.
    std::vector<std::pair<QString, QString>> documentation_;
};

}  // namespace plj::client::wizard
