#pragma once

#include <memory>
#include <optional>

#include "client/templates/files/TAbstractTemplateWrapper.h"
#include "client/templates/files/TemplateFileTypes.h"

namespace plj::client::templates {

// A discipline template file ("*.pdt") with its parsed content.
//
// Readable by template paths: Name and DisplayName (the discipline's name in the template,
// "-" when it has none), FileName, TemplateName (file name without extension), SecureHash,
// HashAlgorithm, ResultsPerRow, MaxParticipantsPerHeat, ResultUnitPattern, HeightList;
// Team (truth value, not usable in paths).
class TDisciplineTemplateWrapper final : public TAbstractTemplateWrapper {
public:
    TDisciplineTemplateWrapper(QString fileName, QByteArrayView content);
    // Reads and parses the file; throws ETemplateError.
    static std::unique_ptr<TDisciplineTemplateWrapper> load(const QString& fileName);

    const TDisciplineTemplate& content() const { return content_; }
    bool isTeam() const;

    // The id of the discipline last created from this template.
    int createdDisciplineId = 0;

    // The row colour for a kind tag of the competition type (0xRRGGBB), or none for the
    // window colour.
    static std::optional<unsigned> kindColor(const QString& kindTag);

    std::optional<TPublishedValue> readProperty(const QString& name) const override;

private:
    TDisciplineTemplate content_;
};

}  // namespace plj::client::templates
