/*
 * Owns the template wrappers and documentation files named by a TTemplateFolders and lets the
 * wizard find them by hash reference. Discipline and evaluation templates are loaded by explicit
 * calls, each at most once. Documentation files are read and hashed lazily on the first
 * documentationFor call. Lookups return raw pointers to the owned objects; these stay valid while
 * the catalog exists, because the vectors hold unique_ptrs and later loads do not move the
 * pointees.
 */
#include "client/wizard/TWizardTemplateCatalog.h"

#include <QFile>
#include <QFileInfo>

#include "client/templates/expressions/TemplateErrors.h"
#include "client/templates/files/TSecureHashFile.h"
#include "client/templates/model/CTT_AgeClassType.h"
#include "client/templates/model/CTT_DisciplineType.h"
#include "client/templates/model/TCompetitionType.h"

namespace plj::client::wizard {

using namespace plj::client::templates;

TWizardTemplateCatalog::TWizardTemplateCatalog(TTemplateFolders folders)
    : folders_(std::move(folders)) {}

QStringList TWizardTemplateCatalog::loadDisciplines() {
    QStringList errors;
    if (disciplinesLoaded_)
        return errors;
    // The flag is set before loading, so a later call returns no errors and does not retry files
    // that failed; a failing file is skipped and the remaining files still load.
    disciplinesLoaded_ = true;
    for (const QString& file : folders_.disciplineTemplateFiles()) {
        try {
            disciplines_.push_back(TDisciplineTemplateWrapper::load(file));
        } catch (const ETemplateError& e) {
            errors << QStringLiteral("Disziplinvorlage %1 konnte nicht geladen werden: %2")
                          .arg(file, e.message());
        }
    }
    return errors;
}

QStringList TWizardTemplateCatalog::loadEvaluations() {
    QStringList errors;
    if (evaluationsLoaded_)
        return errors;
    // Same once-only rule and skipping of failed files as loadDisciplines, with the message naming
    // evaluation templates.
    evaluationsLoaded_ = true;
    for (const QString& file : folders_.resultTemplateFiles()) {
        try {
            evaluations_.push_back(TResEvalTemplateWrapper::load(file));
        } catch (const ETemplateError& e) {
            errors << QStringLiteral("Auswertungsvorlage %1 konnte nicht geladen werden: %2")
                          .arg(file, e.message());
        }
    }
    return errors;
}

// Non-owning pointers in load order; the catalog keeps ownership.
std::vector<TResEvalTemplateWrapper*> TWizardTemplateCatalog::evaluationPointers() const {
    std::vector<TResEvalTemplateWrapper*> out;
    for (const auto& e : evaluations_)
        out.push_back(e.get());
    return out;
}

TDisciplineTemplateWrapper* TWizardTemplateCatalog::disciplineFor(const QString& hashValue,
                                                                  const QString& algorithm) const {
    // Linear search in load order: the first template whose matches accepts the reference wins,
    // and null is returned when none does.
    for (const auto& d : disciplines_) {
        if (d->matches(hashValue, algorithm))
            return d.get();
    }
    return nullptr;
}

TResEvalTemplateWrapper* TWizardTemplateCatalog::evaluationFor(const QString& hashValue,
                                                               const QString& algorithm) const {
    for (const auto& e : evaluations_) {
        if (e->matches(hashValue, algorithm))
            return e.get();
    }
    return nullptr;
}

std::optional<QString> TWizardTemplateCatalog::documentationFor(const QString& hashValue,
                                                                const QString& algorithm) {
    // Each documentation file is read whole and hashed once per catalog; files that cannot be
    // opened are left out and never tried again.
    if (!documentationLoaded_) {
        documentationLoaded_ = true;
        for (const QString& file : folders_.documentationFiles()) {
            QFile f(file);
            if (f.open(QIODevice::ReadOnly))
                documentation_.emplace_back(file, TSecureHashFile::hashOf(f.readAll()));
        }
    }
    // Only hashes of TSecureHashFile::kAlgorithm were computed, so a reference using another
    // algorithm cannot match any file.
    if (algorithm != TSecureHashFile::kAlgorithm)
        return std::nullopt;
    for (const auto& [file, hash] : documentation_) {
        if (hash == hashValue)
            return file;
    }
    return std::nullopt;
}

void TWizardTemplateCatalog::collectDocumentation(TCompetitionType& type) {
    // The list is rebuilt from scratch each time. Only selected disciplines that have a discipline
    // entry with a documentation reference, and a matching file in the folder, end up in it.
    type.documentation().clear();
    for (CTT_AgeClassType* ageClass : type.getSelectedAgeClasses()) {
        for (TDisciplineTemplateWrapper* wrapper : ageClass->selectedDisciplines()) {
            const CTT_DisciplineType* entry = ageClass->getCTTDisc(*wrapper);
            if (entry == nullptr || !entry->documentation())
                continue;
            const auto& doc = *entry->documentation();
            if (const std::optional<QString> file =
                    documentationFor(doc.hashValue, doc.hashAlgorithm))
                type.documentation().add(wrapper->displayName(), *file);
        }
    }
}

}  // namespace plj::client::wizard
