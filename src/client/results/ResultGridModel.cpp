/*
 * Shows one heat of a result cache as a table. Rows are the heat's positions from 1, and the
 * columns are the fixed ones followed by the attempts. Each result cell reads its text and status
 * from the cache row. The model holds a read-only cache pointer for display and an optional
 * editable one; without the editable pointer no cell can be edited. Typed text goes to the cache
 * through beginEdit, and cache changes come back through cacheChanged. setCache and setHeat reset
 * the model, while setComparisonVersion only repaints the row marks.
 */
#include "client/results/ResultGridModel.h"

#include <QStringList>

#include "client/results/ResultText.h"

namespace plj::client {

ResultGridModel::ResultGridModel(std::function<QString(const QString&)> localise, QObject* parent)
    : QAbstractTableModel(parent), localise_(std::move(localise)) {
    // An empty localiser becomes the identity, so headers show the raw placeholders instead of
    // calling an empty function.
    if (!localise_)
        localise_ = [](const QString& text) { return text; };
}

void ResultGridModel::setCache(const TResultCache* cache, TResultCache* editable) {
    // A full reset, since both row and column counts depend on the cache.
    beginResetModel();
    cache_ = cache;
    editable_ = editable;
    endResetModel();
}

void ResultGridModel::setHeat(int heat) {
    beginResetModel();
    heat_ = heat;
    endResetModel();
}

void ResultGridModel::setComparisonVersion(std::optional<int> version) {
    comparison_ = version;
    // Only ChangedRole is named as changed, which tells views that the row marks moved and not the
    // texts; without rows nothing is announced.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {ChangedRole});
}

void ResultGridModel::cacheChanged(int row, int attemptIndex) {
    // Rows are 1-based like the cache's positions; 0 or a row past the end rebuilds the whole
    // model.
    if (row <= 0 || row > rowCount()) {
        beginResetModel();
        endResetModel();
        return;
    }
    // Example: attempt index 0 in an athlete discipline is attempt 1, column 4. An index past the
    // attempts gives an invalid cell, and then the whole row is repainted instead.
    const QModelIndex cell = index(row - 1, columnOf(attemptIndex + 1));
    emit dataChanged(cell.isValid() ? cell : index(row - 1, 0),
                     cell.isValid() ? cell : index(row - 1, columnCount() - 1));
}

int ResultGridModel::fixedColumns() const {
    // Team disciplines have three fixed columns instead of four, since there is no athlete column.
    return cache_ && cache_->isTeamDisc() ? 3 : 4;
}

int ResultGridModel::attemptOf(int column) const {
    // Example: in an athlete discipline with 3 attempts, column 4 gives 1 and column 7 gives 4,
    // which is past the attempts, so the result is 0.
    const int attempt = column - fixedColumns() + 1;
    return cache_ && attempt >= 1 && attempt <= cache_->getAttempts() ? attempt : 0;
}

int ResultGridModel::rowCount(const QModelIndex& parent) const {
    // There are no rows without a cache, and none under a parent, because the table is flat.
    return parent.isValid() || !cache_ ? 0 : cache_->getHeatRowCount(heat_);
}

int ResultGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !cache_ ? 0 : fixedColumns() + cache_->getAttempts();
}

QString ResultGridModel::fixedText(const TResultRow& row, int position, int column) const {
    switch (column) {
        case 0:
            // The number shown is the 1-based position in the heat.
            return QString::number(position);
        case 1: {
            QStringList bibs;
            for (int bib : row.bibs)
                bibs << QString::number(bib);
            // Several bibs of a row are joined by commas, for example "12,13".
            return bibs.join(QLatin1Char(','));
        }
        case 2:
            return row.team ? row.team->Name : QString();
        // Any other column passed here shows the athlete as "surname, given name", or nothing
        // without an athlete or a name.
        default:
            if (row.athlete && row.athlete->Name)
                return row.athlete->Name->surName + QStringLiteral(", ") +
                       row.athlete->Name->givenName;
            return {};
    }
}

QVariant ResultGridModel::data(const QModelIndex& index, int role) const {
    if (!cache_ || !index.isValid())
        return {};
    const int position = index.row() + 1;
    // The cache row is looked up by heat and 1-based position, the same numbering that fixedText
    // shows.
    const TResultRow* row = cache_->row(heat_, position);
    if (!row)
        return {};
    const int attempt = attemptOf(index.column());
    // ChangedRole and AttemptRole are answered for every column, so the delegate can read the row
    // mark from column 0.
    if (role == ChangedRole)
        return comparison_ && row->listItemVersion > *comparison_;
    if (role == AttemptRole)
        return attempt;
    // Fixed columns report status -1, which the delegate skips, and they give text only for the
    // display role.
    if (attempt == 0) {
        if (role == StatusRole)
            return -1;
        return role == Qt::DisplayRole ? QVariant(fixedText(*row, position, index.column()))
                                       : QVariant();
    }
    // attempt - 1 is the 0-based cell index; a row without that cell reports Empty status and
    // empty text.
    const TResultType* cell = row->cell(attempt - 1);
    switch (role) {
        case StatusRole:
            return cell ? int(cell->status) : int(CellStatus::Empty);
        case Qt::DisplayRole:
            if (!cell)
                return QString();
            // A refused cell shows why; its text stays for the editor.
            return cell->status == CellStatus::Error && !cell->message.isEmpty() ? cell->message
                                                                                 : cell->text;
        case Qt::EditRole:
            return cell ? cell->text : QString();
        case Qt::ToolTipRole:
            return cell ? TResultCache::statusText(cell->status, cell->message) : QString();
        default:
            return {};
    }
}

QVariant ResultGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !cache_)
        return QAbstractTableModel::headerData(section, orientation, role);
    // A leading "*" marks the column by which results are assigned: "*#" for assignment by lane,
    // "*Startnr." for assignment by bib.
    const bool lanes = cache_->getAssignmentType() == ws::ResultAssignmentType::byLane;
    const bool bibs = cache_->getAssignmentType() == ws::ResultAssignmentType::byBib;
    // Example: attempt 2 reads "2. " followed by the cache's attempt word for the discipline's
    // result type.
    if (const int attempt = attemptOf(section); attempt != 0)
        return QStringLiteral("%1. %2").arg(attempt).arg(
            getAttemptString(cache_->getDiscResultType()));
    switch (section) {
        case 0:
            return lanes ? QStringLiteral("*#") : QStringLiteral("#");
        case 1:
            return bibs ? QStringLiteral("*Startnr.") : QStringLiteral("Startnr.");
        case 2:
            // The team and athlete headers are placeholders that the localiser resolves.
            return localise_(QStringLiteral("%lcTeam%"));
        default:
            return localise_(QStringLiteral("%lcAth%"));
    }
}

Qt::ItemFlags ResultGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const int attempt = attemptOf(index.column());
    const TResultRow* row = cache_ ? cache_->row(heat_, index.row() + 1) : nullptr;
    // A cell is editable only when there is an editable cache and the row has a cell for this
    // column's attempt.
    if (editable_ && row && row->cell(attempt - 1))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ResultGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Checking flags again keeps fixed columns and missing cells from reaching the cache, even for
    // direct calls such as the delegate's textEdited handler.
    if (role != Qt::EditRole || !editable_ || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The cache decides whether to accept the edit; on a refusal this returns false and announces
    // no change.
    if (!editable_->beginEdit(heat_, index.row() + 1, value.toString(), attemptOf(index.column())))
        return false;
    emit dataChanged(index, index);
    return true;
}

}  // namespace plj::client
