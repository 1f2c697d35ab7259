/*
 * Reads a new event's details out of a session's key/value items, and parses an xsd:date while
 * ignoring its time zone.
 */
#include "client/wizard/TWizardImportData.h"

#include <QRegularExpression>

namespace plj::client::wizard {

TWizardImportData TWizardImportData::fromSessionInformation(
    const std::vector<ws::SessionInformationsType>& items) {
    TWizardImportData data;
    for (const ws::SessionInformationsType& item : items) {
        // Matched by key suffix: a later item with the same suffix overwrites an earlier one, and
        // other keys are ignored.
        if (item.key.endsWith(QLatin1String("_competition-type-xml")))
            data.typeXml = item.sessionInformation;
        else if (item.key.endsWith(QLatin1String("_name")))
            data.name = item.sessionInformation;
        else if (item.key.endsWith(QLatin1String("_date")))
            data.date = item.sessionInformation;
    }
    return data;
}

QDate TWizardImportData::xsdDate(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(Z|[+-](?:(?:0\d|1[0-3]):[0-5]\d|14:00))?$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return QDate();
    // The zone is checked but dropped; "2024-02-30" passes the pattern yet yields an invalid date.
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

}  // namespace plj::client::wizard
