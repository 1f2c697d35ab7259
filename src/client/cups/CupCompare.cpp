/*
 * Turns cup items from the web service into table rows: one row for the cup item and one per event
 * entry assigned to it, with cells in the order that columns defines. ageClass, team and athlete
 * build the item's own cells and its entries' cells, then call compare. compare marks each
 * compared cell as agreeing or differing, and fills the cup item's non-kept cells with the value
 * its entries share. lessThan orders cells when a column is sorted, and passes filters items by
 * how many entries they have.
 */
#include "client/cups/CupCompare.h"

#include <algorithm>

namespace plj::client {

using namespace plj::ws;

namespace {

// Shared, so the count and event captions are the same in every column list.
const QString kEventCaption = QStringLiteral("Veranstaltung");
const QString kCountCaption = QStringLiteral("Teilnahmen");

QString eventName(const std::optional<CompetitionType>& event) {
    return event ? event->Name : QString();
}

// New cells start at state -1 (not compared) until compare sets them.
QList<CupCompare::Cell> texts(const QStringList& values) {
    QList<CupCompare::Cell> cells;
    for (const QString& v : values)
        cells.push_back({v, -1});
    return cells;
}

}  // namespace

QString CupCompare::genderText(GenderType gender) {
    switch (gender) {
        case GenderType::MALE:
            return QStringLiteral("m");
        case GenderType::FEMALE:
            return QStringLiteral("w");
        case GenderType::NotSpecified:
            break;
    }
    // An unspecified gender shows as an empty cell.
    return {};
}

// A year of 0 or less shows as an empty cell.
QString CupCompare::yearText(int year) {
    return year > 0 ? QString::number(year) : QString();
}

// Example: "9" and "10" are both plain digits, so 9 < 10 holds. "+5" fails the digit test and is
// compared as text, where "+" sorts before "3". "abc" and "ABD" compare as "abc" < "abd".
bool CupCompare::lessThan(const QString& a, const QString& b) {
    bool aNumber = false;
    bool bNumber = false;
    const qulonglong x = a.toULongLong(&aNumber);
    const qulonglong y = b.toULongLong(&bNumber);
    // toULongLong takes a leading "+" and surrounding blanks: only plain digits count.
    const auto digits = [](const QString& s) {
        return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
    };
    if (aNumber && bNumber && digits(a) && digits(b))
        return x < y;
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

// Each brace list is caption, width, keep, compare, customColumnId. The cell lists built below
// must follow the same order, since compare pairs cells and columns by index.
QList<CupCompare::Column> CupCompare::columns(CupItemType kind,
                                              const getCustomCupColumnsResponse& custom) {
    switch (kind) {
        case CupItemType::AgeClass:
            return {{QStringLiteral("Name"), 100, true, true, 0},
                    {kCountCaption, 70, false, false, 0},
                    {kEventCaption, 150, false, false, 0}};
        case CupItemType::Team:
            return {{QStringLiteral("Name"), 200, true, true, 0},
                    {QStringLiteral("%lcAgeClass%"), 50, false, true, 0},
                    {QStringLiteral("%lcClub%"), 120, false, true, 0},
                    {kCountCaption, 70, false, false, 0},
                    {kEventCaption, 150, false, false, 0}};
        case CupItemType::Athlete:
            break;
    }
    // Athletes have eight fixed columns, then one kept, uncompared column per custom column, then
    // the event column last.
    QList<Column> list{{QStringLiteral("Vorname"), 100, true, true, 0},
                       {QStringLiteral("Nachname"), 100, true, true, 0},
                       {QStringLiteral("Geschlecht"), 40, true, true, 0},
                       {QStringLiteral("Geburtsjahr"), 50, true, true, 0},
                       {kCountCaption, 50, false, false, 0},
                       {QStringLiteral("%lcTeam%"), 100, false, true, 0},
                       {QStringLiteral("%lcAgeClass%"), 50, false, true, 0},
                       {QStringLiteral("%lcClub%"), 120, false, true, 0}};
    for (const CustomColumnType& c : custom)
        list.push_back({c.Name, 70, true, false, c.ID});
    list.push_back({kEventCaption, 100, false, false, 0});
    return list;
}

CupCompare::Item CupCompare::ageClass(const CupAgeClassType& item, bool completed) {
    // The cup item's event cell reads "Cup", and its count cell is the number of assigned entries;
    // entry count cells stay empty. A missing age class or event yields empty texts.
    Item out{item.AgeClassID, completed, {}, {}};
    out.cells =
        texts({item.Name, QString::number(item.AssignedAgeClasses.size()), QStringLiteral("Cup")});
    for (const CompetitionAgeClassType& e : item.AssignedAgeClasses) {
        const AgeClassType a = e.AgeClass.value_or(AgeClassType{});
        out.entries.push_back({a.AgeClassID, texts({a.Name, QString(), eventName(e.Competition)})});
    }
    compare(out, columns(CupItemType::AgeClass));
    return out;
}

CupCompare::Item CupCompare::team(const CupTeamType& item, bool completed) {
    Item out{item.TeamID, completed, {}, {}};
    out.cells = texts({item.Name, QString(), QString(), QString::number(item.AssignedTeams.size()),
                       QStringLiteral("Cup")});
    for (const CompetitionTeamType& e : item.AssignedTeams) {
        const TeamType t = e.Team.value_or(TeamType{});
        // The cup team's age class and club cells start empty; compare fills them with the value
        // its entries share.
        out.entries.push_back({t.TeamID, texts({t.Name, t.AgeClass ? t.AgeClass->Name : QString(),
                                                t.BillingClub ? t.BillingClub->Name : QString(),
                                                QString(), eventName(e.Competition)})});
    }
    compare(out, columns(CupItemType::Team));
    return out;
}

CupCompare::Item CupCompare::athlete(const CupAthleteType& item, bool completed,
                                     const QList<Column>& columns) {
    Item out{item.AthleteID, completed, {}, {}};
    const auto name = item.Name.value_or(AthleteNameType{});
    QStringList own{name.givenName,
                    name.surName,
                    genderText(item.Gender),
                    yearText(item.YearOfBirth),
                    QString::number(item.AssignedAthletes.size()),
                    QString(),
                    QString(),
                    QString()};
    // Adds the item's value for each custom column in column order. If several informations name
    // the same column, the last one wins.
    for (const Column& c : columns) {
        if (c.customColumnId == 0)
            continue;
        QString value;
        for (const CustomInformationType& info : item.CustomInformations) {
            if (info.Column && info.Column->ID == c.customColumnId)
                value = info.Value;
        }
        own << value;
    }
    own << QStringLiteral("Cup");
    out.cells = texts(own);
    for (const CompetitionAthleteType& e : item.AssignedAthletes) {
        const AthleteType a = e.Athlete.value_or(AthleteType{});
        const auto n = a.Name.value_or(AthleteNameType{});
        QStringList cells{n.givenName,
                          n.surName,
                          genderText(a.Gender),
                          yearText(a.YearOfBirth),
                          QString(),
                          a.Team ? a.Team->Name : QString(),
                          a.Team && a.Team->AgeClass ? a.Team->AgeClass->Name : QString(),
                          a.Club ? a.Club->Name : QString()};
        // Entries have no custom values, so each custom column gets an empty cell to keep the
        // positions aligned.
        for (const Column& c : columns) {
            if (c.customColumnId != 0)
                cells << QString();
        }
        cells << eventName(e.Competition);
        out.entries.push_back({a.AthleteID, texts(cells)});
    }
    compare(out, columns);
    return out;
}

// Against the first non-empty value (keep columns: the cup item's own one): equal entry cells
// agree, others (empty ones too) differ. A column without keep shows the common value, or
// nothing when a different value came in.
void CupCompare::compare(Item& item, const QList<Column>& columns) {
    // Stops at the shorter of the columns and the item cells. Entry cells are indexed without a
    // check, so each entry must have at least as many cells as the item.
    for (qsizetype c = 0; c < columns.size() && c < item.cells.size(); ++c) {
        if (!columns[c].compare || item.entries.isEmpty())
            continue;
        Cell& own = item.cells[c];
        // A kept column compares against the cup item's own text, falling back to the first
        // non-empty entry text when that is empty. Other columns always use the first non-empty
        // entry text.
        QString reference = columns[c].keep ? own.text : QString();
        if (reference.isEmpty()) {
            for (const Entry& e : item.entries) {
                if (c < e.cells.size() && !e.cells[c].text.isEmpty()) {
                    reference = e.cells[c].text;
                    break;
                }
            }
        }
        // There is nothing to compare against, so all cells of the column agree.
        if (reference.isEmpty() && own.text.isEmpty()) {
            own.state = 0;
            for (Entry& e : item.entries)
                e.cells[c].state = 0;
            continue;
        }
        bool differs = false;
        bool otherValue = false;
        for (Entry& e : item.entries) {
            Cell& cell = e.cells[c];
            // Example for a non-kept column with entries "A", "A", "": the reference is "A" and
            // the states are 0, 0, 2. The item gets state 1 and, since the only difference is
            // empty, the text "A". With "A" and "B" the item also gets state 1, but an empty text.
            cell.state = cell.text == reference ? 0 : 2;
            differs = differs || cell.state == 2;
            otherValue = otherValue || (cell.state == 2 && !cell.text.isEmpty());
        }
        own.state = differs ? 1 : 0;
        if (!columns[c].keep)
            own.text = otherValue ? QString() : reference;
    }
}

// Unknown filters, NoFilter included, let every item pass. For example, AtLeast with n 2 passes 3
// entries and fails 1.
bool CupCompare::passes(int entryCount, int filter, int n) {
    switch (filter) {
        case AtLeast:
            return entryCount >= n;
        case Exactly:
            return entryCount == n;
        case AtMost:
            return entryCount <= n;
        default:
            return true;
    }
}

}  // namespace plj::client
