/*
 * Loads a competition type from a file or a byte array, checks that it parses and has its four
 * required sections, and reads its parts lazily. The hash base keeps the secure hash of the raw
 * content, and the parsed document is shared with the age classes read from it. Each getter builds
 * its part on the first call and caches it, so later calls return the same object. readProperty
 * publishes these parts to template paths and calls the getters through const_cast, so a path can
 * trigger the first read.
 */
#include "client/templates/model/TCompetitionType.h"

#include "client/templates/expressions/TPropertyTable.h"
#include "client/templates/expressions/TXMLNode.h"
#include "client/templates/expressions/TemplateErrors.h"
#include "client/templates/expressions/TemplateXml.h"
#include "client/templates/files/TTemplateFile.h"
#include "protocol/SoapError.h"
#include "protocol/XmlDocument.h"

namespace plj::client::templates {

std::unique_ptr<TCompetitionType> TCompetitionType::Create(const QString& fileName) {
    return Create(TTemplateFile::readAll(fileName), fileName);
}

std::unique_ptr<TCompetitionType> TCompetitionType::Create(const QByteArray& content,
                                                           const QString& sourceName) {
    return std::unique_ptr<TCompetitionType>(new TCompetitionType(sourceName, content));
}

TCompetitionType::TCompetitionType(const QString& sourceName, QByteArray content)
    : TSecureHashFile(sourceName, content), content_(std::move(content)) {
    try {
        document_ = std::make_shared<ws::XmlDocument>(ws::XmlDocument::parse(content_));
    } catch (const ws::SoapError& e) {
        // Parser errors reach callers as ETemplateError carrying the parser's message.
        throw ETemplateError(e.message());
    }
    const IXMLNodePtr root = TXMLNode::root(document_);
    if (root == nullptr)
        throw ETemplateError(QStringLiteral("Der Veranstaltungstyp hat kein Wurzelelement."));
    // Checking the sections here makes a malformed file fail at creation rather than on first use
    // of a part. Options is not checked and may be absent.
    for (const char* section :
         {"AgeClasses", "Disciplines", "ResultEvaluation", "ResultPresentations"}) {
        txml::requiredChild(root, QLatin1String(section));
    }
}

TCompetitionType::~TCompetitionType() = default;

QString TCompetitionType::getDisplayName() const {
    return txml::childText(TXMLNode::root(document_), QStringLiteral("DisplayName")).trimmed();
}

const std::vector<std::unique_ptr<CTT_MetaDataItem>>& TCompetitionType::getMetaData() {
    // metaData_ stays null until the first call, so a file with no metainfo elements is still read
    // only once.
    if (!metaData_) {
        auto items = std::make_unique<std::vector<std::unique_ptr<CTT_MetaDataItem>>>();
        const IXMLNodePtr info =
            txml::child(TXMLNode::root(document_), QStringLiteral("CompetitionMetaInformation"));
        for (const IXMLNodePtr& m : txml::children(info, QStringLiteral("metainfo"))) {
            items->push_back(std::make_unique<CTT_MetaDataItem>(m));
        }
        metaData_ = std::move(items);
    }
    return *metaData_;
}

CTT_AgeClasses& TCompetitionType::getAgeClasses() {
    if (!ageClasses_) {
        ageClasses_ = std::make_unique<CTT_AgeClasses>(
            txml::requiredChild(TXMLNode::root(document_), QStringLiteral("AgeClasses")),
            document_);
    }
    return *ageClasses_;
}

const CTT_Options& TCompetitionType::getOptions() {
    if (!options_) {
        // Options is optional, so the plain child lookup is used instead of requiredChild.
        options_ = std::make_unique<CTT_Options>(
            txml::child(TXMLNode::root(document_), QStringLiteral("Options")));
    }
    return *options_;
}

CTT_AgeClassType* TCompetitionType::addUserAgeClass(const QString& name) {
    // Each user age class sits behind its own unique_ptr, so the returned pointer stays valid as
    // more are added. The type owns it until it is destroyed.
    userAgeClasses_.push_back(std::make_unique<CTT_AgeClassType>(name, document_));
    return userAgeClasses_.back().get();
}

std::optional<TPublishedValue> TCompetitionType::readProperty(const QString& name) const {
    using T = TCompetitionType;
    // Parts not read yet are read now; reading is idempotent, so a const read may do it.
    static const TPropertyTable<T> table{
        {"SecureHash", [](const T& t) { return TPublishedValue::ofString(t.secureHash()); }},
        {"HashAlgorithm", [](const T& t) { return TPublishedValue::ofString(t.hashAlgorithm()); }},
        {"DisplayName", [](const T& t) { return TPublishedValue::ofString(t.getDisplayName()); }},
        {"MetaData",
         [](const T& t) {
             std::vector<const TPublishedObject*> l;
             for (const auto& m : const_cast<T&>(t).getMetaData())
                 l.push_back(m.get());
             return TPublishedValue::ofList(l);
         }},
        {"AgeClasses",
         [](const T& t) { return TPublishedValue::ofObject(&const_cast<T&>(t).getAgeClasses()); }},
        {"Options",
         [](const T& t) { return TPublishedValue::ofObject(&const_cast<T&>(t).getOptions()); }},
        {"SelectedAgeClasses",
         [](const T& t) { return TPublishedValue::ofList(t.selectedAgeClasses_); }},
        {"RawDoc", [](const T&) { return TPublishedValue::unsupported(); }},
        {"Documentation", [](const T&) { return TPublishedValue::unsupported(); }},
    };
    return table.read(*this, name);
}

}  // namespace plj::client::templates
