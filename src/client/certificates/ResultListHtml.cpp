/*
 * Turns a DataViewTable and the page details into one UTF-8 HTML document. page() writes the head
 * with the style sheet inlined, then the escaped title twice (as the title element and as the
 * heading), then the date and place when they are given. It follows with two header rows, one body
 * row per table row, and a footer with today's date. escape() is applied to every piece of table
 * or user text, and title() strips "Urkunden/" from the compilation name.
 */
#include "client/certificates/ResultListHtml.h"

#include <QRegularExpression>
#include <QStringList>
#include <vector>

#include "client/certificates/DataViewTable.h"

namespace plj::client::ResultListHtml {

namespace {

const QString kApplication = QStringLiteral("Talentis - Wettkampfprogramm");

}  // namespace

// Removes every occurrence, not just a leading one; for example "urkunden/Jugend" becomes
// "Jugend".
QString title(const QString& compilationName) {
    QString result = compilationName;
    result.remove(QStringLiteral("Urkunden/"), Qt::CaseInsensitive);
    return result;
}

QString escape(const QString& text) {
    QString out;
    // Reserving the input length avoids regrowth when nothing needs replacing; each replaced
    // character makes the result longer than the input.
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '"':
                out += QStringLiteral("&quot;");
                break;
            case '&':
                out += QStringLiteral("&amp;");
                break;
            case '<':
                out += QStringLiteral("&lt;");
                break;
            case '>':
                out += QStringLiteral("&gt;");
                break;
            case '\\':
                out += QStringLiteral("&#92;");
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Each line is trimmed and the pieces are joined with no separator, so "a {\n  color: red;\n}"
// gives "a {color: red;}".
QString compactStyleSheet(const QString& fileText) {
    QString out;
    for (const QString& line : fileText.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        out += line.trimmed();
    return out;
}

QByteArray page(const Page& page, const DataViewTable& table) {
    // Escaped once and used for both the title element and the h1 heading.
    const QString titleText =
        escape(title(page.compilationName) + QStringLiteral(" - ") + page.eventName);
    QString html;
    html += QStringLiteral(
                "<!DOCTYPE html><html lang=\"DE\"><head><meta charset=\"utf-8\"/>"
                "<meta name=\"application-name\" content=\"") +
            kApplication + QStringLiteral("\"/><title>") + titleText +
            QStringLiteral("</title><style>") + page.styleSheet +
            QStringLiteral("</style></head><body><h1>") + titleText + QStringLiteral("</h1>");
    // A date that is not valid leaves out the date line.
    if (page.eventDate.isValid()) {
        html += QStringLiteral("<h3>Veranstaltungsdatum: ") +
                page.eventDate.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("</h3>");
    }
    // An empty place leaves out the place line.
    if (!page.place.isEmpty())
        html += QStringLiteral("<h3>Veranstaltungsort: ") + escape(page.place) +
                QStringLiteral("</h3>");
    html += QStringLiteral("<div id=\"resultContent\"><table class=\"resultTable\">");

    // Header rows: one upper cell per group of consecutive providers with one group name.
    const int end = std::min(table.firstMemberColumn(), table.columnCount());
    // Marks, per column, whether its body cells get the verticalSeparator class: the certificate
    // column and the first column of each provider group. end is clamped, so a negative value
    // gives an empty vector.
    std::vector<bool> separator(std::size_t(std::max(end, 0)), false);
    QString upper;
    QString lower;
    // odd flips once per closed group, so adjacent groups alternate oddCol and evenCol; columns
    // without a provider do not flip it.
    bool odd = true;
    bool open = false;
    QString groupName;
    int groupSize = 0;
    const auto parity = [&odd] {
        return odd ? QStringLiteral("oddCol") : QStringLiteral("evenCol");
    };
    // Emits the pending group's upper cell spanning groupSize columns; it does nothing when no
    // group is open, so calling it twice is harmless.
    const auto closeGroup = [&] {
        if (!open)
            return;
        upper += QStringLiteral("<th class=\"upperCol verticalSeparator %1\" colspan=\"%2\">")
                     .arg(parity())
                     .arg(groupSize) +
                 escape(groupName) + QStringLiteral("</th>");
        odd = !odd;
        open = false;
    };
    for (int column = 0; column < end; ++column) {
        const TAggInfo* provider = table.providerOf(column);
        if (column == table.certificateColumn())
            separator[std::size_t(column)] = true;
        // A column without a provider ends any open group and gets an empty upper cell, with its
        // caption in the lower row.
        if (provider == nullptr) {
            closeGroup();
            upper += QStringLiteral("<th class=\"preCol\"></th>");
            lower += QStringLiteral("<th class=\"preCol\">") +
                     escape(table.captions().value(column)) + QStringLiteral("</th>");
            continue;
        }
        // Example: consecutive sources A, A, B give an upper A cell with colspan 2 and a B cell
        // with colspan 1; a multi-discipline provider between two A columns splits them into three
        // groups.
        const QString name =
            provider->multiDiscipline ? QStringLiteral("Gesamtwertung") : provider->source;
        if (open && name != groupName)
            closeGroup();
        bool first = false;
        if (!open) {
            open = true;
            first = true;
            groupName = name;
            groupSize = 0;
            separator[std::size_t(column)] = true;
        }
        ++groupSize;
        // Lower cells take the parity of their still-open group; only the group's first column
        // gets the separator class.
        lower += QStringLiteral("<th class=\"resultCol %1 %2\"><p>")
                     .arg(first ? QStringLiteral(" verticalSeparator") : QString(), parity()) +
                 escape(provider->resultName) + QStringLiteral("</p></th>");
    }
    // Closes the last group, which no non-provider column followed.
    closeGroup();
    html += QStringLiteral("<tr>") + upper + QStringLiteral("</tr><tr>") + lower +
            QStringLiteral("</tr>");

    bool oddRow = true;
    for (const DataViewRow& row : table.rows()) {
        html += oddRow ? QStringLiteral("<tr class=\"oddRow\">")
                       : QStringLiteral("<tr class=\"evenRow\">");
        oddRow = !oddRow;
        // Column 0 never carries the separator class; cells missing from a short row come out
        // empty through value().
        html += QStringLiteral("<td>") + escape(row.cells.value(0)) + QStringLiteral("</td>");
        for (int column = 1; column < end; ++column) {
            html += QStringLiteral("<td class=\"%1\">")
                        .arg(separator[std::size_t(column)] ? QStringLiteral("verticalSeparator")
                                                            : QString()) +
                    escape(row.cells.value(column)) + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table></div><br><footer><small>Erstellt mit dem ") + kApplication +
            QStringLiteral(" am ") + page.today.toString(QStringLiteral("dd.MM.yyyy")) +
            QStringLiteral("</small></footer></body></html>");
    return html.toUtf8();
}

}  // namespace plj::client::ResultListHtml
