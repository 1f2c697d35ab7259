// The competition types and templates shipped in data/ (as copied beside the program): each
// type loads completely for every age class, and every file it refers to exists with the
// content the reference names.

#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include "client/templates/expressions/TemplateErrors.h"
#include "client/templates/files/TDisciplineTemplateWrapper.h"
#include "client/templates/files/TResEvalTemplateWrapper.h"
#include "client/templates/files/TTemplateFile.h"
#include "client/templates/files/TTemplateFolders.h"
#include "client/templates/model/TCompetitionType.h"
#include "client/templates/model/TParameterName.h"

using namespace plj::client::templates;

namespace {

// Loads every discipline template, result template and documentation file found under PLJ_BIN_DIR,
// so the tests can check references against them.
class SampleData : public ::testing::Test {
protected:
    // Uses the same German locale as the expression tests before any template is read.
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        for (const QString& f : folders.disciplineTemplateFiles())
            disciplines.push_back(TDisciplineTemplateWrapper::load(f));
        for (const QString& f : folders.resultTemplateFiles())
            evaluations.push_back(TResEvalTemplateWrapper::load(f));
        for (const QString& f : folders.documentationFiles()) {
            // Each documentation file is kept as its name together with its full content, which is
            // what hash matching is done against.
            documents.emplace_back(f, TTemplateFile::readAll(f));
        }
    }

    // The file a reference names: exactly one with that hash, and named like the entry.
    template <class Files>
    QString referenced(const Files& files, const QString& hash, const QString& algorithm) {
        // Gathers the short file name of every loaded file whose hash matches. One match returns
        // that name; otherwise the matches are joined with commas. So no match gives an empty
        // string and two matches give "a,b", either of which fails the comparison and shows what
        // was found.
        QStringList found;
        for (const auto& f : files) {
            if (derefFile(f).matches(hash, algorithm))
                found << QFileInfo(derefFile(f).fileName()).fileName();
        }
        return found.size() == 1 ? found.first() : found.join(u',');
    }
    // Lets referenced accept a vector of TSecureHashFile values as well as a vector of owning
    // pointers. For pointers, *f must bind to const TSecureHashFile&.
    template <class T>
    static const TSecureHashFile& derefFile(const T& f) {
        if constexpr (std::is_same_v<T, TSecureHashFile>) {
            return f;
        } else {
            return *f;
        }
    }

    // PLJ_BIN_DIR is a compile-time macro naming the directory the data is read from.
    TTemplateFolders folders{QStringLiteral(PLJ_BIN_DIR)};
    std::vector<std::unique_ptr<TDisciplineTemplateWrapper>> disciplines;
    std::vector<std::unique_ptr<TResEvalTemplateWrapper>> evaluations;
    std::vector<TSecureHashFile> documents;
};

TEST_F(SampleData, EveryTypeLoadsAndEveryReferenceMatchesAFile) {
    const QStringList types = folders.competitionTypeFiles();
    // Requires at least two competition type files so the loop is not vacuous.
    ASSERT_GE(types.size(), 2);
    for (const QString& file : types) {
        SCOPED_TRACE(file.toStdString());
        std::unique_ptr<TCompetitionType> type;
        // Any ETemplateError raised while loading or walking a type becomes a failure for that
        // file, and the loop continues with the next file.
        try {
            type = TCompetitionType::Create(file);
            EXPECT_FALSE(type->getDisplayName().isEmpty());
            QSet<QString> ids;
            for (const auto& m : type->getMetaData())
                ids.insert(m->id());
            EXPECT_TRUE(ids.contains(QStringLiteral("sportartId")));
            EXPECT_TRUE(ids.contains(QStringLiteral("geoEbeneId")));
            // Comparing the set size with the list size shows that no two metadata entries share
            // an id.
            EXPECT_EQ(qsizetype(ids.size()), qsizetype(type->getMetaData().size()))
                << "ids must be unique";
            // Called only so that loading the options runs inside the try; the result is not
            // checked.
            type->getOptions();
            CTT_AgeClasses& ageClasses = type->getAgeClasses();
            // An ASSERT here returns from the whole test body, so an age-class-less type ends the
            // test, not just this file.
            ASSERT_GT(ageClasses.getAgeClassCount(), 0);
            for (const auto& p : ageClasses.globalParameters())
                EXPECT_TRUE(TParameterName::isValid(p.name()));
            for (qsizetype i = 0; i < ageClasses.getAgeClassCount(); ++i) {
                CTT_AgeClassType* a = ageClasses.getAgeClass(i);
                SCOPED_TRACE(a->Name.toStdString());
                const CTT_Disciplines& ds = a->getDisciplines();
                const CTT_ResultEvaluations& rs = a->getResEvals();
                EXPECT_FALSE(a->getResultPresentations().presentations().empty());
                EXPECT_FALSE(ds.entries().empty());
                EXPECT_FALSE(rs.entries().empty());
                // Constraint outcomes may be Failed or Warning; only Error, an unevaluable
                // constraint, is a fault.
                for (const auto& o : ds.constraints().check())
                    EXPECT_NE(o.status, TConstraintExpression::Outcome::Status::Error)
                        << o.message.toStdString();
                QSet<QString> disciplineNames;
                for (const auto& e : ds.entries()) {
                    disciplineNames.insert(e->templateName());
                    // Each discipline entry's hash must match exactly one loaded template, and
                    // that file must be named after the entry with ".pdt".
                    EXPECT_EQ(referenced(disciplines, e->hashValue(), e->hashAlgorithm()),
                              e->templateName() + ".pdt");
                    // Documentation is optional per entry. When it is present, its hash must match
                    // exactly one loaded ".pdf" of the same base name.
                    if (e->documentation()) {
                        EXPECT_EQ(referenced(documents, e->documentation()->hashValue,
                                             e->documentation()->hashAlgorithm),
                                  e->templateName() + ".pdf");
                    }
                }
                QSet<QString> evaluationNames;
                for (const auto& e : rs.entries()) {
                    evaluationNames.insert(e->templateName());
                    EXPECT_EQ(referenced(evaluations, e->hashValue(), e->hashAlgorithm()),
                              e->templateName() + ".prt");
                }
                // A second pass runs after evaluationNames is complete, so an intermediate result
                // template may name an entry that appears later in the list.
                for (const auto& e : rs.entries()) {
                    for (const QString& n : e->intermediateResultTemplates())
                        EXPECT_TRUE(evaluationNames.contains(n)) << n.toStdString();
                    // Checked against all loaded discipline templates rather than this class's
                    // entries.
                    for (const QString& n : e->excludeInputs()) {
                        // Excluded disciplines may be offered only to some age classes.
                        EXPECT_TRUE(std::any_of(disciplines.begin(), disciplines.end(),
                                                [&](const auto& d) { return d->name() == n; }))
                            << n.toStdString();
                    }
                    // Only that every key can be computed without throwing.
                    for (const auto& m : e->specialResultMappings())
                        EXPECT_NO_THROW(m.key());
                }
                for (const auto& p : rs.globalParameters())
                    EXPECT_TRUE(TParameterName::isValid(p.name())) << p.name().toStdString();
                for (const auto& p : ds.globalParameters())
                    EXPECT_TRUE(TParameterName::isValid(p.name())) << p.name().toStdString();
            }
        } catch (const ETemplateError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

// Every aggregator parameter of a template refers to a parameter the template exports, so
// a template used on its own never lacks one.
TEST_F(SampleData, TemplatesExportTheParametersTheyUse) {
    ASSERT_FALSE(disciplines.empty());
    ASSERT_FALSE(evaluations.empty());
    // A recursive lambda that receives itself as self, since a lambda cannot name itself. It walks
    // the aggregator tree depth-first through OutputConnections.
    const auto check = [](const TExportParameters& exported, const auto& nodes,
                          const auto& self) -> void {
        for (const TExportAggregatorTreeNodeType& n : nodes) {
            if (n.AggregatorInfo) {
                // TemplateID must lie between 1 and 12, inclusive.
                EXPECT_GE(n.AggregatorInfo->TemplateID, 1);
                EXPECT_LE(n.AggregatorInfo->TemplateID, 12);
                for (const QString& p : n.AggregatorInfo->Parameters) {
                    // Maps the aggregator's parameter text to the name it refers to. That name
                    // must appear among the template's exported parameters.
                    const QString name = TParameterName::referencedName(p);
                    EXPECT_TRUE(std::any_of(exported.Parameters.begin(), exported.Parameters.end(),
                                            [&](const auto& e) { return e.Name == name; }))
                        << p.toStdString();
                }
            }
            self(exported, n.OutputConnections, self);
        }
    };
    for (const auto& d : disciplines) {
        SCOPED_TRACE(d->fileName().toStdString());
        // For discipline templates the walk starts at the output connections.
        check(*d->content().GlobalParameters, d->content().OutputConnections->OutputConnections,
              check);
    }
    for (const auto& r : evaluations) {
        SCOPED_TRACE(r->fileName().toStdString());
        // For result templates the walk starts at the input aggregators.
        check(*r->content().GlobalParameters, r->content().Inputs->Aggregators, check);
    }
}

TEST_F(SampleData, TheRelayIsOfferedOnlyFromTheThirdClassOn) {
    auto type = TCompetitionType::Create(
        QDir(folders.competitionTypesFolder()).filePath(QStringLiteral("Grundschulsportfest.pct")));
    QStringList offered;
    CTT_AgeClasses& ageClasses = type->getAgeClasses();
    EXPECT_TRUE(ageClasses.hideStartFee());
    for (qsizetype i = 0; i < ageClasses.getAgeClassCount(); ++i) {
        CTT_AgeClassType* a = ageClasses.getAgeClass(i);
        QStringList names;
        for (const auto& e : a->getDisciplines().entries())
            names << e->templateName();
        // One "Name:template,template" line per age class, so a single comparison checks both the
        // classes and the order of their disciplines.
        offered << a->Name + u':' + names.join(u',');
    }
    EXPECT_EQ(offered,
              (QStringList{"Klasse 1:Sprint_50m,Weitsprung_Grundschule,Schlagball",
                           "Klasse 2:Sprint_50m,Weitsprung_Grundschule,Schlagball",
                           "Klasse 3:Sprint_50m,Weitsprung_Grundschule,Schlagball,Pendelstaffel",
                           "Klasse 4:Sprint_50m,Weitsprung_Grundschule,Schlagball,Pendelstaffel"}));
}

// The place per discipline only makes sense per discipline: the certificates make it so; on
// its own it would rank across all disciplines at once, which the type refuses.
TEST_F(SampleData, ThePlacePerDisciplineIsNotChosenOnItsOwn) {
    auto type = TCompetitionType::Create(
        QDir(folders.competitionTypesFolder()).filePath(QStringLiteral("Grundschulsportfest.pct")));
    // The first age class in the file.
    CTT_AgeClassType* a = type->getAgeClasses().getAgeClass(0);
    // Finds a loaded result template by name, or nullptr when there is none. The cast gives both
    // return statements the same type.
    const auto wrapper = [&](const char* name) {
        for (const auto& e : evaluations) {
            if (e->name() == QLatin1String(name))
                return e.get();
        }
        return static_cast<TResEvalTemplateWrapper*>(nullptr);
    };
    ASSERT_NE(wrapper("Urkunden"), nullptr);
    ASSERT_NE(wrapper("Disziplinplatz"), nullptr);
    // Reloads the result evaluations before each check, so selections added since the last check
    // are included. It then requires every entry's constraints to hold.
    const auto allHold = [&] {
        a->reloadResEvals();
        const auto& entries = a->getResEvals().entries();
        return std::all_of(entries.begin(), entries.end(),
                           [](const auto& e) { return e->verifyContraints(); });
    };
    a->addSelectedResEval(wrapper("Urkunden"));
    EXPECT_TRUE(allHold());
    // Per the comment above, adding Disziplinplatz after Urkunden makes at least one constraint
    // fail.
    a->addSelectedResEval(wrapper("Disziplinplatz"));
    EXPECT_FALSE(allHold());
}

}  // namespace
