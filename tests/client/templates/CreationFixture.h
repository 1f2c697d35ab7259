/*
 * Starts a client for the running test server and loads every shipped discipline and evaluation
 * template from the build folder. It then lets tests tick age classes of a competition type with
 * chosen templates. SetUp must run before any helper, because the lookups search the vectors it
 * fills and the services use its client. The fixture owns the template wrappers, so the raw
 * pointers handed to age classes stay valid only while it lives.
 */
#pragma once

// Shared by the creation tests: the real server, a caller of it, the shipped templates and a
// way to pick templates for an age class as the wizard does.

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QStringList>
#include <memory>
#include <vector>

#include "ServerTestSuite.h"
#include "TestClient.h"
#include "client/templates/creation/TTemplateServices.h"
#include "client/templates/files/TDisciplineTemplateWrapper.h"
#include "client/templates/files/TResEvalTemplateWrapper.h"
#include "client/templates/files/TTemplateFolders.h"
#include "client/templates/model/CTT_AgeClassType.h"
#include "client/templates/model/TCompetitionType.h"

class CreationFixture : public ServerTestSuite<CreationFixture> {
protected:
    void SetUp() override {
        // Without a server, SetUp stops here and the client is never created.
        ASSERT_TRUE(server) << "the server did not start";
        // The German default locale fixes how QLocale formats numbers and dates for everything the
        // tests run.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        client = std::make_unique<TestClient>(server->baseUrl());
        for (const QString& f : folders.disciplineTemplateFiles())
            disciplines.push_back(plj::client::templates::TDisciplineTemplateWrapper::load(f));
        for (const QString& f : folders.resultTemplateFiles())
            evaluations.push_back(plj::client::templates::TResEvalTemplateWrapper::load(f));
    }

    plj::client::templates::TTemplateServices services() {
        return {client->cms(), client->drs(), client->uis()};
    }

    std::unique_ptr<plj::client::templates::TCompetitionType> shippedType(const char* file) {
        return plj::client::templates::TCompetitionType::Create(
            QDir(folders.competitionTypesFolder()).filePath(QString::fromUtf8(file)));
    }

    // Gives the first template with the exact name. If none matches, the test is marked failed but
    // goes on with nullptr.
    plj::client::templates::TDisciplineTemplateWrapper* discipline(const QString& name) {
        for (const auto& d : disciplines) {
            if (d->name() == name)
                return d.get();
        }
        ADD_FAILURE() << "no discipline template " << name.toStdString();
        return nullptr;
    }
    plj::client::templates::TResEvalTemplateWrapper* evaluation(const QString& name) {
        for (const auto& e : evaluations) {
            if (e->name() == name)
                return e.get();
        }
        ADD_FAILURE() << "no evaluation template " << name.toStdString();
        return nullptr;
    }
    // The pointers point into evaluations and do not own the wrappers.
    std::vector<plj::client::templates::TResEvalTemplateWrapper*> allEvaluations() {
        std::vector<plj::client::templates::TResEvalTemplateWrapper*> out;
        for (const auto& e : evaluations)
            out.push_back(e.get());
        return out;
    }

    // Ticks the age class and chooses the named templates for it.
    void choose(plj::client::templates::TCompetitionType& type,
                plj::client::templates::CTT_AgeClassType* ageClass,
                const QStringList& disciplineNames, const QStringList& evaluationNames) {
        // The age class is appended without checking, so calling this twice for one class lists it
        // twice.
        type.getSelectedAgeClasses().push_back(ageClass);
        for (const QString& n : disciplineNames)
            ageClass->addSelectedDiscipline(discipline(n));
        for (const QString& n : evaluationNames)
            ageClass->addSelectedResEval(evaluation(n));
    }

    // Ticks the age class with every discipline the type offers it and the evaluations it
    // selects by default, as the wizard starts out.
    void chooseOffered(plj::client::templates::TCompetitionType& type,
                       plj::client::templates::CTT_AgeClassType* ageClass) {
        // Takes every discipline the age class offers, but only the evaluations marked for default
        // selection.
        QStringList d;
        QStringList e;
        // Each failed lookup is reported once by ADD_FAILURE and passes on nullptr.
        for (const auto& entry : ageClass->getDisciplines().entries())
            d << entry->templateName();
        for (const auto& entry : ageClass->getResEvals().entries()) {
            if (entry->defaultSelect())
                e << entry->templateName();
        }
        choose(type, ageClass, d, e);
    }

    std::unique_ptr<TestClient> client;
    plj::client::templates::TTemplateFolders folders{QStringLiteral(PLJ_BIN_DIR)};
    std::vector<std::unique_ptr<plj::client::templates::TDisciplineTemplateWrapper>> disciplines;
    std::vector<std::unique_ptr<plj::client::templates::TResEvalTemplateWrapper>> evaluations;
};
