/*
 * Loads a discipline template file and publishes its settings by name. The base takes the file
 * name and raw bytes, the parsed content is kept in content_, and readProperty answers named
 * lookups from a fixed table of readers over the wrapper.
 */
#include "client/templates/files/TDisciplineTemplateWrapper.h"

#include "client/templates/expressions/TPropertyTable.h"
#include "client/templates/files/TTemplateFile.h"

namespace plj::client::templates {

TDisciplineTemplateWrapper::TDisciplineTemplateWrapper(QString fileName, QByteArrayView content)
    : TAbstractTemplateWrapper(std::move(fileName), content),
      content_(TTemplateFile::readDisciplineTemplate(content.toByteArray())) {
    // A blank name is shown as "-", but a non-blank one is kept untrimmed: "  " gives "-", and "
    // Sprint " stays " Sprint ".
    const QString n = content_.DisciplinInfo->Name.trimmed();
    displayName_ = n.isEmpty() ? QStringLiteral("-") : content_.DisciplinInfo->Name;
}

std::unique_ptr<TDisciplineTemplateWrapper> TDisciplineTemplateWrapper::load(
    const QString& fileName) {
    // The whole file is read into memory before it is parsed.
    return std::make_unique<TDisciplineTemplateWrapper>(fileName, TTemplateFile::readAll(fileName));
}

bool TDisciplineTemplateWrapper::isTeam() const {
    // A team discipline needs both a result table type and its Team flag.
    return content_.DisciplinInfo->ResultTableType && content_.DisciplinInfo->ResultTableType->Team;
}

// Case-sensitive. "Hurdles" has a value of its own, four other values are each shared by two tags,
// and any other tag gives none.
std::optional<unsigned> TDisciplineTemplateWrapper::kindColor(const QString& kindTag) {
    if (kindTag == QLatin1String("GS_SPT") || kindTag == QLatin1String("Run"))
        return 0xFFC0C0;
    if (kindTag == QLatin1String("Hurdles"))
        return 0xFFE0C0;
    if (kindTag == QLatin1String("GS_SPG") || kindTag == QLatin1String("Jump"))
        return 0xFFFFC0;
    if (kindTag == QLatin1String("GS_AD") || kindTag == QLatin1String("Throw"))
        return 0xC0FFC0;
    if (kindTag == QLatin1String("GS_WU") || kindTag == QLatin1String("Walk"))
        return 0xC0FFFF;
    return std::nullopt;
}

std::optional<TPublishedValue> TDisciplineTemplateWrapper::readProperty(const QString& name) const {
    using W = TDisciplineTemplateWrapper;
    // Built once on the first call and shared by all instances; "Name" and "DisplayName" both read
    // displayName(), while "TemplateName" gives the file's base name.
    static const TPropertyTable<W> table{
        {"Name", [](const W& w) { return TPublishedValue::ofString(w.displayName()); }},
        {"DisplayName", [](const W& w) { return TPublishedValue::ofString(w.displayName()); }},
        {"FileName", [](const W& w) { return TPublishedValue::ofString(w.fileName()); }},
        {"TemplateName", [](const W& w) { return TPublishedValue::ofString(w.name()); }},
        {"SecureHash", [](const W& w) { return TPublishedValue::ofString(w.secureHash()); }},
        {"HashAlgorithm", [](const W& w) { return TPublishedValue::ofString(w.hashAlgorithm()); }},
        {"ResultsPerRow",
         [](const W& w) {
             const auto& t = w.content_.DisciplinInfo->ResultTableType;
             // Without a result table type this reads as 0.
             return TPublishedValue::ofInteger(t ? t->ResultsPerRow : 0);
         }},
        {"MaxParticipantsPerHeat",
         [](const W& w) {
             return TPublishedValue::ofInteger(w.content_.DisciplinInfo->maxParticipantsPerHeat);
         }},
        {"ResultUnitPattern",
         [](const W& w) {
             const auto& t = w.content_.DisciplinInfo->ResultTableType;
             return TPublishedValue::ofString(t ? t->ResultUnitPattern : QString());
         }},
        {"HeightList", [](const W& w) { return TPublishedValue::ofString(w.content_.HeightList); }},
        {"Team", [](const W&) { return TPublishedValue::unsupported(); }},
    };
    return table.read(*this, name);
}

}  // namespace plj::client::templates
