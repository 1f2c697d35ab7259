#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "protocol/types/ParticipantTypes.h"

namespace plj::client {

// The data file of the receipt document ("Quittungsdaten.csv" beside it): one row per school
// of the club billing, with the columns the standard receipt template merges (doc/documents.md).
namespace ReceiptData {

inline const QString kFileName = QStringLiteral("Quittungsdaten.csv");

// The data file beside document.
QString dataFileOf(const QString& document);
// "Veranstaltung;Schule;Anschrift;Teams;TeamTeilnehmende;TeamBetrag;Einzelteilnehmende;
// EinzelBetrag;Teilnehmende;Gesamtbetrag".
QStringList header();
// One row per school in the billing's order; the billing address on one line.
std::vector<QStringList> rows(const ws::getClubBillingResponse& billing, const QString& eventName);
// An amount as the receipts show it: rounded to cents, German decimal comma, " €"
// ("1.234,50 €").
QString amountText(double amount);
// The file's bytes: the header and the rows, ";" between fields, CR LF between lines (none at
// the end), fields with ";", a line break or a double quote quoted, Windows-1252. The texts
// are data, taken as they stand.
QByteArray encode(const std::vector<QStringList>& rows);

}  // namespace ReceiptData

}  // namespace plj::client
