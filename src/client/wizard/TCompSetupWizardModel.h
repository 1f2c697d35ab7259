#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "client/templates/files/TTemplateFolders.h"
#include "client/templates/model/TCompetitionType.h"
#include "client/wizard/TWizardImportData.h"
#include "client/wizard/TWizardTemplateCatalog.h"

namespace plj::client::wizard {

// What the setup wizard works on, without its window: the competition types of the folder,
// the template files, the type chosen and the checks of the values the user types.
class TCompSetupWizardModel {
public:
    explicit TCompSetupWizardModel(templates::TTemplateFolders folders);
    ~TCompSetupWizardModel();

    // Forgets types and templates (a new run loads them again); the type chosen last is
    // remembered by its content hash.
    void reset();
    // Reads types and templates from elsewhere from now on (and resets).
    void setFolders(templates::TTemplateFolders folders);

    // Loads every "*.pct" file once per run, listed by display name. Returns the files that
    // could not be loaded (‹Veranstaltungstyp F konnte nicht geladen werden: M›); throws
    // ETemplateError when the folder is missing.
    QStringList loadCompetitionTypes();
    const std::vector<std::unique_ptr<templates::TCompetitionType>>& types() const {
        return types_;
    }
    // The position of the type chosen before (same content hash), else 0; -1 without types.
    int preferredTypeIndex() const;
    // The loaded type whose file content equals text (line ends and a byte order mark
    // aside), or null.
    templates::TCompetitionType* typeWithContent(const QString& text) const;

    templates::TCompetitionType* chosenType() const { return chosen_; }
    void choose(templates::TCompetitionType* type);

    TWizardTemplateCatalog& catalog() { return *catalog_; }
    const templates::TTemplateFolders& folders() const { return folders_; }

    // What a browser session handed over, checked: the type, the trimmed name and the date;
    // or the message why it cannot be taken.
    struct Import {
        templates::TCompetitionType* type = nullptr;
        QString name;
        QDate date;
    };
    std::variant<Import, QString> checkImport(const TWizardImportData& data) const;

    // "Veranstaltungsname darf nicht leer sein" when the trimmed name is empty.
    static std::optional<QString> checkName(const QString& name);
    // A start fee field: empty (no fee) or a non-negative amount in the user's number format
    // (a "." decimal separator is read too). Invalid: std::nullopt; else the fee, if any.
    static std::optional<std::optional<double>> readFee(const QString& text);
    // A fee default as the field shows it: the amount with two decimals when above 0.
    static QString feeText(double amount);

private:
    templates::TTemplateFolders folders_;
    bool typesLoaded_ = false;
    // Owned here while a run lasts. The catalog outlives the types: their age classes refer
    // to its wrappers.
    std::unique_ptr<TWizardTemplateCatalog> catalog_;
    std::vector<std::unique_ptr<templates::TCompetitionType>> types_;
    templates::TCompetitionType* chosen_ = nullptr;
    QString chosenHash_;
};

}  // namespace plj::client::wizard
