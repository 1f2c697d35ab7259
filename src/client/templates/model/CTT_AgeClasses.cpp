/*
 * Reads the "AgeClasses" section and answers the wizard's questions about it. The constructor
 * registers current() on the section's own evaluator with no age class, reads the list mode and
 * the two required fee defaults, then reads the shared section part and each "AgeClass" entry;
 * each entry gets the shared document. The stored fees are then shown as two-decimal text, and the
 * list mode decides whether a name must be listed. Template paths read the entries through a
 * static table and fall back to the section's own properties.
 */
#include "client/templates/model/CTT_AgeClasses.h"

#include "client/templates/expressions/TPropertyTable.h"
#include "client/templates/expressions/TXFcurrent.h"
#include "client/templates/expressions/TemplateErrors.h"
#include "client/templates/expressions/TemplateXml.h"

namespace plj::client::templates {

namespace {

double fee(const IXMLNodePtr& section, const char* name) {
    const QString text = txml::requiredText(section, QLatin1String(name)).trimmed();
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok)
        throw ETemplateError(
            QStringLiteral("Ungültiger Wert für \"%1\": %2").arg(QLatin1String(name), text));
    return v;
}

// For example, 7.5 gives "7.50"; 0 or any negative value gives an empty string, so the wizard
// shows no default.
QString shown(double v) {
    return v > 0 ? QString::asprintf("%.2f", v) : QString();
}

}  // namespace

CTT_AgeClasses::CTT_AgeClasses(const IXMLNodePtr& section,
                               const std::shared_ptr<ws::XmlDocument>& document) {
    // Registered before the evaluator is passed to readSectionPart below, so current() in this
    // section's expressions refers to no age class.
    evaluator_.registerFunction(std::make_unique<TXFcurrent>(nullptr));
    // Only the exact value "exclusive" restricts the list; any other or missing value makes every
    // name valid.
    exclusive_ = section->attribute(QStringLiteral("listMode")) == QLatin1String("exclusive");
    // A bad fee throws out of the constructor, so no partly read section is left behind.
    teamFee_ = fee(section, "TeamStartFeeDefault");
    athleteFee_ = fee(section, "AthleteStartFeeDefault");
    readSectionPart(section, &evaluator_);
    // Entries are kept in document order, which is the order getAgeClass(i) returns them in.
    for (const IXMLNodePtr& a : txml::children(section, QStringLiteral("AgeClass"))) {
        ageClasses_.push_back(std::make_unique<CTT_AgeClassType>(a, document));
    }
}

QString CTT_AgeClasses::getDefaultTeamStartFee() const {
    return shown(teamFee_);
}

QString CTT_AgeClasses::getDefaultAthStartFee() const {
    return shown(athleteFee_);
}

bool CTT_AgeClasses::checkAgeClassValidForCompType(const QString& ageClassName) const {
    if (!exclusive_)
        return true;
    // Only the given name is trimmed, and the comparison is case-sensitive: " U12 " matches a
    // stored "U12", but "u12" does not.
    for (const auto& a : ageClasses_) {
        if (a->Name == ageClassName.trimmed())
            return true;
    }
    return false;
}

std::optional<TPublishedValue> CTT_AgeClasses::readProperty(const QString& name) const {
    using T = CTT_AgeClasses;
    // Built once and shared by all instances; each lambda reads the object passed to it.
    static const TPropertyTable<T> table{
        {"AgeClasses",
         [](const T& t) {
             // The list holds raw pointers into ageClasses_, which stay valid only while this
             // section lives.
             std::vector<const TPublishedObject*> l;
             for (const auto& a : t.ageClasses_)
                 l.push_back(a.get());
             return TPublishedValue::ofList(l);
         }},
        {"AgeClassCount",
         [](const T& t) { return TPublishedValue::ofInteger(t.getAgeClassCount()); }},
    };
    if (auto v = table.read(*this, name))
        return v;
    return CTT_AbstractGPCSection::readProperty(name);
}

}  // namespace plj::client::templates
