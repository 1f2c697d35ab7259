/*
 * Holds the wizard's state apart from its window. loadCompetitionTypes fills the type list once
 * per run and sorts it by display name. choose records the picked type together with its content
 * hash. reset drops the types and the catalog so the next run loads them again, while the hash
 * stays, so preferredTypeIndex can preselect the same type. The static checks turn typed text and
 * imported session values into values or German messages, without touching any widget.
 */
#include "client/wizard/TCompSetupWizardModel.h"

#include <QLocale>
#include <algorithm>

#include "client/templates/expressions/TemplateErrors.h"
#include "core/GermanCollation.h"
#include "core/UserLocale.h"

namespace plj::client::wizard {

using namespace plj::client::templates;

namespace {

QString comparable(QString text) {
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.trimmed();
}

}  // namespace

TCompSetupWizardModel::TCompSetupWizardModel(TTemplateFolders folders)
    : folders_(std::move(folders)), catalog_(std::make_unique<TWizardTemplateCatalog>(folders_)) {}

TCompSetupWizardModel::~TCompSetupWizardModel() = default;

// chosen_ points into types_, so it is cleared with them. types_ are cleared before catalog_ is
// replaced, since their age classes refer to the catalog's wrappers. chosenHash_ is left as it is
// for the next run.
void TCompSetupWizardModel::reset() {
    chosen_ = nullptr;
    types_.clear();
    typesLoaded_ = false;
    catalog_ = std::make_unique<TWizardTemplateCatalog>(folders_);
}

void TCompSetupWizardModel::setFolders(TTemplateFolders folders) {
    folders_ = std::move(folders);
    reset();
}

QStringList TCompSetupWizardModel::loadCompetitionTypes() {
    QStringList errors;
    if (typesLoaded_)
        return errors;
    // typesLoaded_ is set only after the folder listing succeeded, so a missing folder throws
    // again on the next call instead of leaving an empty list marked as loaded.
    const QStringList files = folders_.competitionTypeFiles();  // throws without the folder
    typesLoaded_ = true;
    for (const QString& file : files) {
        try {
            // A file that fails is only reported; the remaining files are still loaded.
            types_.push_back(TCompetitionType::Create(file));
        } catch (const ETemplateError& e) {
            errors << QStringLiteral("Veranstaltungstyp %1 konnte nicht geladen werden: %2")
                          .arg(file, e.message());
        }
    }
    // stable_sort keeps the file order among types with equal display names.
    std::stable_sort(types_.begin(), types_.end(), [](const auto& a, const auto& b) {
        return GermanCollation::less(a->getDisplayName(), b->getDisplayName());
    });
    return errors;
}

int TCompSetupWizardModel::preferredTypeIndex() const {
    if (types_.empty())
        return -1;
    for (size_t i = 0; i < types_.size(); ++i) {
        // An empty chosenHash_ (nothing chosen yet) never matches, so the first type is preferred
        // then.
        if (!chosenHash_.isEmpty() && types_[i]->secureHash() == chosenHash_)
            return int(i);
    }
    return 0;
}

TCompetitionType* TCompSetupWizardModel::typeWithContent(const QString& text) const {
    const QString wanted = comparable(text);
    for (const auto& t : types_) {
        if (comparable(QString::fromUtf8(t->content())) == wanted)
            return t.get();
    }
    return nullptr;
}

void TCompSetupWizardModel::choose(TCompetitionType* type) {
    // Choosing null clears chosen_ but keeps the hash of the type chosen before.
    chosen_ = type;
    if (type != nullptr)
        chosenHash_ = type->secureHash();
}

std::variant<TCompSetupWizardModel::Import, QString> TCompSetupWizardModel::checkImport(
    const TWizardImportData& data) const {
    // Checks run in the order type, name, date, and only the first failure is returned as the
    // message.
    Import out;
    out.type = typeWithContent(data.typeXml);
    if (out.type == nullptr)
        return QStringLiteral("Import fehlgeschlagen: Ungültiger Veranstaltungstyp");
    out.name = data.name.trimmed();
    if (out.name.isEmpty())
        return QStringLiteral("Import fehlgeschlagen: Ungültiger Veranstaltungsname");
    out.date = TWizardImportData::xsdDate(data.date);
    if (!out.date.isValid())
        return QStringLiteral("Import fehlgeschlagen: Ungültiges Datum");
    return out;
}

std::optional<QString> TCompSetupWizardModel::checkName(const QString& name) {
    if (name.trimmed().isEmpty())
        return QStringLiteral("Veranstaltungsname darf nicht leer sein");
    return std::nullopt;
}

// There are three outcomes: the outer nullopt means invalid and the inner nullopt means no fee.
// For example, "" gives {nullopt} and "-1" gives nullopt. Text the user locale cannot read is
// tried with the C locale, so "12.50" still gives {12.5}.
std::optional<std::optional<double>> TCompSetupWizardModel::readFee(const QString& text) {
    if (text.trimmed().isEmpty())
        return std::optional<std::optional<double>>(std::in_place, std::nullopt);
    std::optional<double> value = UserLocale::parseNumber(text);
    if (!value) {
        bool ok = false;
        const double v = QLocale::c().toDouble(text.trimmed(), &ok);
        if (ok)
            value = v;
    }
    if (!value || *value < 0)
        return std::nullopt;
    return std::optional<std::optional<double>>(std::in_place, value);
}

QString TCompSetupWizardModel::feeText(double amount) {
    // Zero or a negative amount gives an empty field, which readFee reads back as no fee.
    return amount > 0 ? UserLocale::formatFixed(amount, 2) : QString();
}

}  // namespace plj::client::wizard
