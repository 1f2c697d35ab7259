#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "client/wizard/TWizardMessage.h"

namespace plj::client::templates {
class CTT_AbstractGPCSection;
class CTT_AbstractTemplateType;
class CTT_AgeClassType;
class TAbstractTemplateWrapper;
}  // namespace plj::client::templates

namespace plj::client::wizard {

class TWizardTemplateCatalog;

// The choice of discipline templates (or evaluation templates) for one age class, as a tab
// of the wizard shows it: the template files with the entry of the competition type that
// recommends each, filters, the chosen templates (kept in the age class) and the messages
// the current choice raises.
class TTemplateSelection {
public:
    enum class Kind { Discipline, ResultEvaluation };

    struct Row {
        templates::TAbstractTemplateWrapper* wrapper = nullptr;
        QString displayName;
        // The competition type lists the template for this age class.
        bool recommended = false;
        // The entry's group ("DisciplineGroup"); empty for evaluations.
        QString group;
        // The row colour by the entry's kind tag (0xRRGGBB); none for the window colour.
        std::optional<unsigned> colour;
    };

    struct Check {
        std::vector<TWizardMessage> messages;
        // Constraints that could not be evaluated, each as the user is told.
        QStringList evaluationErrors;
    };

    static inline const QString kRecommended = QStringLiteral("Empfohlene Vorlagen");
    static inline const QString kAll = QStringLiteral("Alle Vorlagen");

    TTemplateSelection(Kind kind, templates::CTT_AgeClassType& ageClass,
                       TWizardTemplateCatalog& catalog);

    Kind kind() const { return kind_; }
    templates::CTT_AgeClassType& ageClass() const { return ageClass_; }
    // The page's name, also the origin of its messages: "Disziplinen <age class>" or
    // "Auswertungen <age class>".
    QString origin() const;

    // Re-reads the type's section for the age class: entries may depend on the choices.
    void reload();

    // "Empfohlene Vorlagen", "Alle Vorlagen", then each discipline group of the entries.
    QStringList filters() const;
    // The rows a filter shows: recommended templates in the type's order, then the others by
    // name.
    std::vector<Row> rows(const QString& filter) const;

    std::vector<templates::TAbstractTemplateWrapper*> selected() const;
    // Adds a template to the choice; false when it is chosen already.
    bool select(templates::TAbstractTemplateWrapper* wrapper);
    // Removes the chosen templates at these positions of selected().
    void deselect(std::vector<int> positions);
    void setSelection(const std::vector<templates::TAbstractTemplateWrapper*>& wrappers);
    // Evaluations the type selects by default ("DefaultSelect").
    void selectDefaults();

    // Names of entries for this age class whose template file is missing or changed.
    QStringList missingEntries() const;

    // Constraints of the section and of the chosen entries, chosen templates the type does
    // not recommend, and entries without a file.
    Check check() const;

private:
    const templates::CTT_AbstractGPCSection& section() const;
    const templates::CTT_AbstractTemplateType* entryFor(
        const templates::TAbstractTemplateWrapper& wrapper) const;
    std::vector<const templates::CTT_AbstractTemplateType*> entries() const;
    templates::TAbstractTemplateWrapper* wrapperFor(
        const templates::CTT_AbstractTemplateType& entry) const;
    std::vector<templates::TAbstractTemplateWrapper*> allWrappers() const;

    Kind kind_;
    templates::CTT_AgeClassType& ageClass_;
    TWizardTemplateCatalog& catalog_;
};

}  // namespace plj::client::wizard
