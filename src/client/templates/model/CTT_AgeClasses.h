#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "client/templates/expressions/TXMLEvaluator.h"
#include "client/templates/model/CTT_AbstractGPCSection.h"
#include "client/templates/model/CTT_AgeClassType.h"

namespace plj::client::templates {

// The "AgeClasses" section, read from the type document itself (no age class is current):
// the list mode ("listMode" "exclusive"), the start fee defaults "TeamStartFeeDefault" and
// "AthleteStartFeeDefault" (required, "." as decimal separator), global parameters,
// constraints and the "AgeClass" entries.
//
// Readable by template paths: those of the section and AgeClasses (list), AgeClassCount.
class CTT_AgeClasses final : public CTT_AbstractGPCSection {
public:
    CTT_AgeClasses(const IXMLNodePtr& section, const std::shared_ptr<ws::XmlDocument>& document);

    qsizetype getAgeClassCount() const { return qsizetype(ageClasses_.size()); }
    CTT_AgeClassType* getAgeClass(qsizetype i) const { return ageClasses_[size_t(i)].get(); }
    bool exclusive() const { return exclusive_; }
    double teamStartFeeDefault() const { return teamFee_; }
    double athleteStartFeeDefault() const { return athleteFee_; }

    // "%.2f" of the default when it is above 0, else empty.
    QString getDefaultTeamStartFee() const;
    QString getDefaultAthStartFee() const;
    // Both defaults are below 0: the wizard shows no fee fields.
    bool hideStartFee() const { return teamFee_ < 0 && athleteFee_ < 0; }
    // True when the list is not exclusive or lists an age class of that name.
    bool checkAgeClassValidForCompType(const QString& ageClassName) const;

    std::optional<TPublishedValue> readProperty(const QString& name) const override;

private:
    // Constraints of this section see no current age class.
    TXMLEvaluator evaluator_;
    bool exclusive_ = false;
    double teamFee_ = 0;
    double athleteFee_ = 0;
    std::vector<std::unique_ptr<CTT_AgeClassType>> ageClasses_;
};

}  // namespace plj::client::templates
