/*
 * Runs on the communication thread. execute turns each Request into service calls chosen by its
 * kind and fills a Response that carries a copy of the request, so the window can tell answers
 * apart. Reads produce a TemplateExport, and StoreLabels writes an export's labels. Choices lists
 * age classes and disciplines. The two imports wrap the template the window holds and create
 * objects from it, recording a template error's message before rethrowing. importFailure and
 * unreadable build the German texts the windows show.
 */
#include "client/parameters/TemplateCommands.h"

#include <QDir>

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/templates/creation/TTemplateServiceProxies.h"
#include "client/templates/creation/TemplateManagement.h"
#include "client/templates/expressions/TemplateErrors.h"
#include "client/templates/files/TDisciplineTemplateWrapper.h"
#include "client/templates/files/TResEvalTemplateWrapper.h"
#include "client/templates/files/TTemplateFile.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client::parameters {

namespace {

// This is the server fault id for an aggregator that does not accept its input format.
// importFailure checks it to pick its special message.
constexpr int kUnsupportedInput = 143;

QString shown(const QString& fileName) {
    return QDir::toNativeSeparators(fileName);
}

void importDiscipline(templates::TTemplateServices services, const TemplateCommands::Request& req,
                      TemplateCommands::Response& answer) {
    // The wrapper reads what it makes from bytes: the content as the window holds it (the
    // name perhaps changed) goes through the file format once more.
    const templates::TDisciplineTemplateWrapper wrapper(
        req.fileName, templates::TTemplateFile::toXml(req.discipline));
    // Parameters replaced during creation are collected into the answer, so the window can warn
    // about them after success.
    answer.created =
        templates::createDisciplineFromTemplate(services, wrapper, req.eventId, req.ageClassName,
                                                req.ageClassId, nullptr, &answer.replaced);
}

void importResults(templates::TTemplateServices services, const TemplateCommands::Request& req,
                   TemplateCommands::Response& answer) {
    const templates::TResEvalTemplateWrapper wrapper(req.fileName,
                                                     templates::TTemplateFile::toXml(req.results));
    std::vector<templates::TCreatedFromTemplate> sources;
    // Each discipline chosen in the window becomes a source carrying the results it offers, read
    // from the server. The template's label inputs can then be connected to them.
    for (int id : req.disciplineIds) {
        templates::TCreatedFromTemplate s;
        s.disciplineId = id;
        s.offered = templates::offeredResultsOf(services.drs, id);
        sources.push_back(std::move(s));
    }
    // The pointers are taken only after sources is complete. Adding to sources afterwards could
    // reallocate it and leave these pointers dangling.
    std::vector<const templates::TCreatedFromTemplate*> pointers;
    for (const auto& s : sources)
        pointers.push_back(&s);
    answer.created = templates::createResFromTemplate(
        services, wrapper, req.eventId, req.name, QString(), nullptr, pointers, &answer.replaced);
}

}  // namespace

void TemplateCommands::execute(ws::HttpTransport* httprio, const TCommRequest* request,
                               std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    const auto& req = static_cast<const Request&>(*request);
    // The response is handed to the caller before any service call. Even when a call throws, the
    // window still receives a Response carrying the request's kind and, for imports,
    // templateError.
    auto* answer = new Response(req);
    response.reset(answer);
    // Without a thread the empty answer is returned and no service is called.
    if (curThread == nullptr)
        return;
    templates::TTemplateServiceProxies proxies(httprio,
                                               &templates::TTemplateServiceProxies::eventAddress);
    const templates::TTemplateServices services = proxies.services();
    switch (req.kind) {
        case Kind::ReadDiscipline:
            answer->exported =
                TemplateExport::readDiscipline(services.drs, req.eventId, req.disciplineId);
            return;
        case Kind::ReadEvent:
            answer->exported = TemplateExport::readEvent(services.drs, req.eventId);
            return;
        case Kind::StoreLabels:
            // A StoreLabels request without an export does nothing and succeeds.
            if (req.exported)
                req.exported->storeLabels(services.cms, services.drs, req.links);
            return;
        case Kind::Choices:
            // Choices are kept as pairs of id and name, in the order the server returns them.
            for (const ws::AgeClassType& a : services.drs.getAgeClasses(req.eventId, std::nullopt))
                answer->ageClasses.emplace_back(a.AgeClassID, a.Name);
            for (const ws::DisciplinType& d :
                 services.drs.getDisciplines(req.eventId, std::nullopt, 0)) {
                answer->disciplines.emplace_back(d.DisciplinID, d.Name);
            }
            return;
        case Kind::ImportDiscipline:
        case Kind::ImportResults:
            // Both imports share one error path. The message is stored in the answer before the
            // exception leaves, so finished can show it along with the fault.
            try {
                if (req.kind == Kind::ImportDiscipline)
                    importDiscipline(services, req, *answer);
                else
                    importResults(services, req, *answer);
            } catch (const templates::ETemplateError& e) {
                // Rethrown so that the transaction is rolled back: nothing stays half made.
                answer->templateError = e.message();
                throw;
            }
            return;
    }
}

QString TemplateCommands::importFailure(Kind kind, const QString& fileName,
                                        const QString& templateError, int exceptionId,
                                        const QStringList& parameters, const QString& fault) {
    const bool discipline = kind == Kind::ImportDiscipline;
    // When templateError is empty and exceptionId is 143, the first parameter is the aggregator's
    // name; it is empty when there are no parameters. For ImportResults with ["Summe"], the text
    // starts "Die Gesamtwertungsvorlage kann nicht importiert werden, da der Ergebnis-Aggregator
    // "Summe" ...".
    if (templateError.isEmpty() && exceptionId == kUnsupportedInput) {
        const QString name = parameters.isEmpty() ? QString() : parameters.first();
        return discipline ? QStringLiteral(
                                "Die Disziplinvorlage kann nicht importiert werden, da der "
                                "Ergebnis-Aggregator \"%1\" das zugeordnete Eingabeformat "
                                "nicht unterstützt. Vermutlich passt die Disziplin nicht zu "
                                "einer der gewählten Gesamtwertungen.")
                                .arg(name)
                          : QStringLiteral(
                                "Die Gesamtwertungsvorlage kann nicht importiert werden, da "
                                "der Ergebnis-Aggregator \"%1\" das zugeordnete "
                                "Eingabeformat nicht unterstützt. Vermutlich passt die "
                                "Gesamtwertungsvorlage nicht zu den gewählten Disziplinen.")
                                .arg(name);
    }
    // In every other case the file name is shown with native separators, followed by the
    // template's own message if there is one, else the server's fault text.
    const QString what = discipline ? QStringLiteral("Die Disziplinvorlage \"%1\"")
                                    : QStringLiteral("Die Gesamtwertungsvorlage \"%1\"");
    return what.arg(shown(fileName)) + QStringLiteral(" wurde nicht importiert:\n") +
           (templateError.isEmpty() ? fault : templateError);
}

QString TemplateCommands::unreadable(const QString& fileName, const QString& why) {
    return QStringLiteral("Die Datei \"%1\" kann nicht als Vorlage gelesen werden:\n%2")
        .arg(shown(fileName), why);
}

}  // namespace plj::client::parameters
