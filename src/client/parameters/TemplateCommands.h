#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "client/backend/TCommRequest.h"
#include "client/backend/TCommResponse.h"
#include "client/backend/TCommunicationThread.h"
#include "client/parameters/TemplateExport.h"
#include "client/templates/creation/TCreatedFromTemplate.h"
#include "client/templates/creation/TReplacedParameter.h"
#include "client/templates/files/TemplateFileTypes.h"

namespace plj::client::parameters {

// The service calls of the four template windows: reading what an export needs, storing its
// labels, and making a discipline or an evaluation of the open event from a template file.
class TemplateCommands {
public:
    enum class Kind {
        ReadDiscipline,  // export: one discipline with its aggregators
        ReadEvent,       // export: every discipline and aggregator of the event
        StoreLabels,     // export: the labels of its links, under the next free numbers
        Choices,         // import: the age classes and disciplines of the event
        ImportDiscipline,
        ImportResults,
    };

    class Request : public TCommRequest {
    public:
        Kind kind = Kind::Choices;
        int eventId = 0;
        int disciplineId = 0;                       // ReadDiscipline
        std::optional<TemplateExport> exported;     // StoreLabels
        TemplateExport::LabelLinks links;           // StoreLabels
        QString fileName;                           // imports: the file, for messages
        templates::TDisciplineTemplate discipline;  // ImportDiscipline
        int ageClassId = 0;                         // ImportDiscipline
        QString ageClassName;                       // ImportDiscipline
        templates::TResultsTemplate results;        // ImportResults
        QString name;                               // ImportResults: the evaluation's name
        std::vector<int> disciplineIds;             // ImportResults: the disciplines it takes
    };

    class Response : public TCommResponse {
    public:
        explicit Response(const Request& request) : request(request) {}
        Request request;
        std::optional<TemplateExport> exported;               // Read*
        std::vector<std::pair<int, QString>> ageClasses;      // Choices
        std::vector<std::pair<int, QString>> disciplines;     // Choices
        templates::TCreatedFromTemplate created;              // imports
        std::vector<templates::TReplacedParameter> replaced;  // imports
        // An import refused by the template itself (no fitting discipline, a broken file):
        // the message, with the file named; the server's faults come as faults.
        QString templateError;
    };

    static void execute(ws::HttpTransport* httprio, const TCommRequest* request,
                        std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);

    // The text shown when an import failed: the template's own message or the server's fault
    // (143: the aggregator "%s" does not take what it is given), with the file named.
    static QString importFailure(Kind kind, const QString& fileName, const QString& templateError,
                                 int exceptionId, const QStringList& parameters,
                                 const QString& fault);
    // The text shown when a file cannot be read as a template.
    static QString unreadable(const QString& fileName, const QString& why);
};

}  // namespace plj::client::parameters
