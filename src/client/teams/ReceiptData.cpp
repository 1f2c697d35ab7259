/*
 * Builds the data file for the receipts document. rows turns the club billing into string rows in
 * header order, using amountText for every amount, and encode joins the header and those rows into
 * semicolon-separated Windows-1252 bytes. dataFileOf puts the file beside the document.
 */
#include "client/teams/ReceiptData.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "core/CodePage.h"

namespace plj::client::ReceiptData {

QString dataFileOf(const QString& document) {
    // "C:/Quittungen/Vorlage.docx" gives "C:/Quittungen/Quittungsdaten.csv"; a relative document
    // path is resolved against the current directory first.
    return QDir(QFileInfo(document).absolutePath()).filePath(kFileName);
}

QStringList header() {
    return {QStringLiteral("Veranstaltung"),      QStringLiteral("Schule"),
            QStringLiteral("Anschrift"),          QStringLiteral("Teams"),
            QStringLiteral("TeamTeilnehmende"),   QStringLiteral("TeamBetrag"),
            QStringLiteral("Einzelteilnehmende"), QStringLiteral("EinzelBetrag"),
            QStringLiteral("Teilnehmende"),       QStringLiteral("Gesamtbetrag")};
}

QString amountText(double amount) {
    // Rounded to cents first, so that a sum like 0.1 + 0.2 never shows as 0,30000000004.
    const double cents = std::round(amount * 100.0) / 100.0;
    // Maps -0.0 to 0.0, so -0.004, which rounds to -0.0, is shown as "0,00 €".
    return QLocale(QLocale::German).toString(cents == 0 ? 0.0 : cents, 'f', 2) +
           QStringLiteral(" €");
}

std::vector<QStringList> rows(const ws::getClubBillingResponse& billing, const QString& eventName) {
    std::vector<QStringList> out;
    for (const ws::ClubBillingInfoType& bill : billing) {
        // A billing entry without a club gives no row.
        if (!bill.Club)
            continue;
        QStringList address =
            bill.Club->BillingAddress.split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts);
        for (QString& line : address)
            line = line.trimmed();
        // Drops lines that held only whitespace and became empty through trimming.
        address.removeAll(QString());
        int teamAthletes = 0;
        double teamAmount = 0;
        for (const ws::BillingTeam& team : bill.Teams) {
            teamAthletes += team.NoOfBilledParticipants;
            teamAmount += team.TeamPrincing;
        }
        // A missing AthletesWithoutTeam counts as 0 athletes and 0 €.
        const int single = bill.AthletesWithoutTeam ? bill.AthletesWithoutTeam->NoOfAthletes : 0;
        const double singleAmount =
            bill.AthletesWithoutTeam ? bill.AthletesWithoutTeam->Pricing : 0;
        // The fields follow header()'s order; Teilnehmende is the team count plus the single
        // count, while Gesamtbetrag comes from TotalAmount and is not summed here.
        out.push_back({eventName, bill.Club->Name, address.join(QStringLiteral(", ")),
                       QString::number(bill.Teams.size()), QString::number(teamAthletes),
                       amountText(teamAmount), QString::number(single), amountText(singleAmount),
                       QString::number(teamAthletes + single), amountText(bill.TotalAmount)});
    }
    return out;
}

QByteArray encode(const std::vector<QStringList>& rows) {
    // For example, a field a"b becomes "a""b", and a;b becomes "a;b".
    auto field = [](QString value) {
        if (value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('\r')) ||
            value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('"'))) {
            value.replace(QLatin1String("\""), QLatin1String("\"\""));
            value = QLatin1Char('"') + value + QLatin1Char('"');
        }
        return value;
    };
    QStringList lines;
    // The header is always the first line, so an empty billing still gives a file holding only the
    // header.
    lines.append(header().join(QLatin1Char(';')));
    for (const QStringList& row : rows) {
        QStringList fields;
        for (const QString& value : row)
            fields.append(field(value));
        lines.append(fields.join(QLatin1Char(';')));
    }
    return plj::CodePage::windows1252().encode(lines.join(QStringLiteral("\r\n")));
}

}  // namespace plj::client::ReceiptData
