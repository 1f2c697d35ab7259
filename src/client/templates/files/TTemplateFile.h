#pragma once

#include <QByteArray>
#include <QString>

#include "client/templates/files/TemplateFileTypes.h"

namespace plj::client::templates {

// Reads and writes discipline and evaluation template files. Parsing refuses entities, DTDs
// and network access; writing replaces the file only once the new content is complete.
class TTemplateFile {
public:
    // Throw ETemplateError with the message the import windows show.
    static TDisciplineTemplate readDisciplineTemplate(const QByteArray& content);
    static TResultsTemplate readResultsTemplate(const QByteArray& content);

    static QByteArray toXml(const TDisciplineTemplate& t);
    static QByteArray toXml(const TResultsTemplate& t);

    // Writes the whole content or nothing; throws ETemplateError naming the file.
    static void write(const QString& fileName, const QByteArray& content);
    // The whole content of a file; throws ETemplateError naming the file.
    static QByteArray readAll(const QString& fileName);
};

}  // namespace plj::client::templates
