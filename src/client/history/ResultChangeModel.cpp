/*
 * Presents a list of result changes as a flat table for Qt views. Ids are turned into names
 * through the hashes given with the list, falling back to the bare number or "(gelöscht)".
 * setChanges replaces everything under a model reset. The static text helpers can also be used
 * outside the table.
 */
#include "client/history/ResultChangeModel.h"

#include <QDateTime>

#include "client/results/ResultText.h"

namespace plj::client {

ResultChangeModel::ResultChangeModel(QObject* parent) : QAbstractTableModel(parent) {}

void ResultChangeModel::setChanges(ws::ResultChangeTypes changes,
                                   QHash<int, QString> disciplineNames,
                                   QHash<int, QString> participantNames) {
    // The reset tells attached views that all rows changed at once, so none keeps stale indexes.
    beginResetModel();
    changes_ = std::move(changes);
    disciplineNames_ = std::move(disciplineNames);
    participantNames_ = std::move(participantNames);
    endResetModel();
}

const ws::ResultChangeType* ResultChangeModel::changeAt(int row) const {
    if (row < 0 || row >= int(changes_.size()))
        return nullptr;
    return &changes_[std::size_t(row)];
}

int ResultChangeModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(changes_.size());
}

int ResultChangeModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString ResultChangeModel::valueText(const std::optional<ws::ResultType>& value) {
    if (!value)
        return QStringLiteral("kein Ergebnis");
    return ResultToString(*value, ResultFormat::Default, QString());
}

QString ResultChangeModel::stationText(const ws::ResultChangeType& change) {
    if (!change.Station.isEmpty())
        return change.Station;
    return QStringLiteral("Sitzung %1").arg(change.SessionID);
}

QString ResultChangeModel::timeText(const QString& isoUtc) {
    const QDateTime t = QDateTime::fromString(isoUtc, Qt::ISODateWithMs);
    // Text that does not parse as an ISO time is shown unchanged rather than blank.
    return t.isValid() ? t.toLocalTime().toString(QStringLiteral("dd.MM. hh:mm:ss")) : isoUtc;
}

QVariant ResultChangeModel::data(const QModelIndex& index, int role) const {
    const ws::ResultChangeType* c = changeAt(index.row());
    // Out-of-range rows, including those of a stale index, give an empty value for every role.
    if (c == nullptr)
        return {};
    if (role == ChangeIdRole)
        return c->ChangeID;
    // The tooltip always names the session, even when the cell shows the PC's name.
    if (role == Qt::ToolTipRole && index.column() == Station)
        return QStringLiteral("Sitzung %1").arg(c->SessionID);
    if (role != Qt::DisplayRole)
        return {};
    switch (Column(index.column())) {
        case Time:
            return timeText(c->Time);
        case Station:
            return stationText(*c);
        case Discipline:
            // Discipline id 0 marks a deleted discipline; an id missing from the hash shows as its
            // number.
            if (c->DisciplineID == 0)
                return QStringLiteral("(gelöscht)");
            return disciplineNames_.value(c->DisciplineID, QString::number(c->DisciplineID));
        case Participant: {
            // E.g. participant 0 with bib 12 shows "Nr. 12"; a known participant with bib 12 shows
            // "Surname, Given (Nr. 12)".
            if (c->ParticipantID == 0)
                return c->Bib != 0 ? QStringLiteral("Nr. %1").arg(c->Bib)
                                   : QStringLiteral("(gelöscht)");
            const QString name =
                participantNames_.value(c->ParticipantID, QString::number(c->ParticipantID));
            return c->Bib != 0 ? QStringLiteral("%1 (Nr. %2)").arg(name).arg(c->Bib) : name;
        }
        case Attempt:
            return c->Attempt;
        case Change:
            // A newly entered result reads "kein Ergebnis → " followed by the new value.
            return valueText(c->OldValue) + QStringLiteral(" → ") + valueText(c->NewValue);
        case ColumnCount:
            break;
    }
    return {};
}

QVariant ResultChangeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (Column(section)) {
        case Time:
            return QStringLiteral("Zeit");
        case Station:
            return QStringLiteral("Arbeitsplatz");
        case Discipline:
            return QStringLiteral("Disziplin");
        case Participant:
            return QStringLiteral("Teilnehmer");
        case Attempt:
            return QStringLiteral("Versuch");
        case Change:
            return QStringLiteral("Alt → Neu");
        case ColumnCount:
            break;
    }
    return {};
}

}  // namespace plj::client
