#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "protocol/types/ServiceTypes.h"

namespace plj::client::wizard {

// Name, date and competition type that a browser session handed over for a new event,
// stored there under keys ending "_name", "_date" and "_competition-type-xml".
struct TWizardImportData {
    QString name;
    QString date;
    // The content of the type's file; "empty" when the session holds none.
    QString typeXml = QStringLiteral("empty");

    static TWizardImportData fromSessionInformation(
        const std::vector<ws::SessionInformationsType>& items);

    // The date of an xsd:date text ("2026-06-12", optionally with a time zone such as "Z" or
    // "+02:00"); invalid when the text is none.
    static QDate xsdDate(const QString& text);
};

}  // namespace plj::client::wizard
