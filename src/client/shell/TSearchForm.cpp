/*
 * The search window registers its factory with WindowRegistry during static initialisation.
 * openSearchDialog collects the lists to search, copies the first list's columns, places the
 * window and watches each list's model. ApplyFilter scans the top-level rows of every list and
 * shows the matches sorted; sources_ maps each result row back to its entry. Choosing a result
 * (resultChosen) selects the entry in its list and records that list in ListViewSelIndex, which
 * accept() then uses. Model changes clear the results and restart the single-shot ApplyScheduler;
 * a hide by the program drops the watches and results.
 */
#include "client/shell/TSearchForm.h"

#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "core/GermanCollation.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace plj::client {

namespace {

// The variable exists only so that the registration call runs at static initialisation.
const bool registered = WindowRegistry::registerFactory(
    {roles::SearchForm, 21, [] { return std::make_unique<TSearchForm>(); },
     WindowRegistry::Stage::AtStart, false, std::nullopt});

// Counts the columns of the view's root level; 0 without a model.
int columnCountOf(const QTreeView* view) {
    return view->model() != nullptr ? view->model()->columnCount(view->rootIndex()) : 0;
}

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

TSearchForm::TSearchForm(QWidget* parent)
    : TPLJForm(parent),
      Edit1(new QLineEdit(this)),
      ListView1(new QTreeWidget(this)),
      ApplyScheduler(new QTimer(this)) {
    setObjectName(roles::SearchForm.name());
    setWindowTitle(QStringLiteral("Suchen..."));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setMinimumSize(300, 150);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setAllColumnsShowFocus(true);
    ApplyScheduler->setObjectName(QStringLiteral("ApplyScheduler"));
    // Single-shot and restarted by each start(), so a burst of list changes leads to one search
    // kApplyDelayMs (60 ms) after the last one.
    ApplyScheduler->setInterval(kApplyDelayMs);
    ApplyScheduler->setSingleShot(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Edit1);
    layout->addWidget(ListView1, 1);
    resize(400, 250);

    // Typing filters at once; the timer is used only for changes of the searched lists.
    connect(Edit1, &QLineEdit::textChanged, this, &TSearchForm::ApplyFilter);
    connect(ApplyScheduler, &QTimer::timeout, this, &TSearchForm::ApplyFilter);
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, &TSearchForm::resultChosen);
    // A single click already chose the entry through the selection change; the double click only
    // adds going there.
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    // Both filters feed eventFilter, which handles Up, Down and Enter.
    Edit1->installEventFilter(this);
    ListView1->installEventFilter(this);
}

TSearchForm::~TSearchForm() {
    // The searched models can outlive this window, so their connections are removed here.
    restoreChangeEvents();
}

void TSearchForm::reloadData() {}

// Called before each new search, on a hide by the program and in the destructor.
void TSearchForm::restoreChangeEvents() {
    for (const QMetaObject::Connection& connection : watches_) {
        disconnect(connection);
    }
    watches_.clear();
    FParentListViews.clear();
}

// Any change of rows, columns, data or layout reruns the search; a header change only re-copies
// the columns.
void TSearchForm::watch(QTreeView* view) {
    QAbstractItemModel* model = view->model();
    auto changed = [this] { listChanged(true); };
    watches_ << connect(model, &QAbstractItemModel::rowsInserted, this, changed)
             << connect(model, &QAbstractItemModel::rowsRemoved, this, changed)
             << connect(model, &QAbstractItemModel::rowsMoved, this, changed)
             << connect(model, &QAbstractItemModel::modelReset, this, changed)
             << connect(model, &QAbstractItemModel::layoutChanged, this, changed)
             << connect(model, &QAbstractItemModel::dataChanged, this, changed)
             << connect(model, &QAbstractItemModel::columnsInserted, this, changed)
             << connect(model, &QAbstractItemModel::columnsRemoved, this, changed)
             << connect(model, &QAbstractItemModel::headerDataChanged, this,
                        [this] { listChanged(false); });
}

// Views without a model are skipped; the first usable view decides the columns, the searched
// columns and the window's place.
void TSearchForm::openSearchDialog(const QList<QTreeView*>& views, const QList<int>& cols) {
    ListViewSelIndex = -1;
    restoreChangeEvents();
    for (QTreeView* view : views) {
        if (view == nullptr || view->model() == nullptr) {
            continue;
        }
        FParentListViews.append(view);
        watch(view);
        clearResults();
        // A size of 1 marks the first usable view, even when earlier entries of views were
        // skipped.
        if (FParentListViews.size() == 1) {
            setCols(view);
            FColsToSearch = cols;
            placeBelow(view);
        } else if (columnCountOf(view) != columnCountOf(FParentListViews.first())) {
            // The mismatch is reported, but the view stays among the searched lists.
            AddException(0, {},
                         QStringLiteral("Interner Fehler: Spalten der Listen stimmen nicht "
                                        "überein."),
                         QStringLiteral("Suchdialog anzeigen"), this);
        }
    }
    Edit1->clear();
    ApplyFilter();
    show();
    Edit1->setFocus();
}

// Copies the count, captions, resize modes and widths of the source's columns.
void TSearchForm::setCols(const QTreeView* source) {
    const int columns = columnCountOf(source);
    ListView1->setColumnCount(columns);
    QStringList captions;
    for (int i = 0; i < columns; ++i) {
        captions.append(source->model()->headerData(i, Qt::Horizontal).toString());
    }
    ListView1->setHeaderLabels(captions);
    for (int i = 0; i < columns; ++i) {
        ListView1->header()->setSectionResizeMode(i, source->header()->sectionResizeMode(i));
        ListView1->setColumnWidth(i, source->columnWidth(i));
    }
}

// Example: a view at global (700,200), 500 wide, frame 8: newWidth = max(300, 508) = 508, left =
// 1000, top = 300; on a screen 1024 wide 1000 + 508 > 1024, so left becomes 1024 - 508 = 516.
void TSearchForm::placeBelow(const QTreeView* view) {
    layout()->activate();  // the result list's width is known only once laid out
    const QPoint corner = view->mapToGlobal(QPoint(0, 0));
    // The width the window takes beyond its result list, so the result list comes out as wide as
    // the searched view.
    const int frame = width() - ListView1->width();
    int left = corner.x() + 300;
    int top = corner.y() + 100;
    const int newWidth = std::max(minimumWidth(), view->width() + frame);
    if (const QScreen* screen = view->screen()) {
        const QRect area = screen->geometry();
        if (left + newWidth > area.x() + area.width()) {
            left = area.x() + area.width() - newWidth;
        }
        if (top + height() > area.y() + area.height()) {
            top = area.y() + area.height() - height();
        }
    }
    resize(newWidth, height());
    move(left, top);
}

// Example: ab "c d" e gives ab, c d and e; an unclosed quote takes the rest (x "y z gives x and y
// z); "" gives nothing; a quote inside a word (ab"c) stays part of it.
QStringList TSearchForm::searchWords(const QString& text) {
    QStringList words;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i).isSpace()) {
            ++i;
            continue;
        }
        QString word;
        if (text.at(i) == u'"') {
            const qsizetype end = text.indexOf(u'"', i + 1);
            word = text.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? text.size() : end + 1;
        } else {
            qsizetype end = i;
            while (end < text.size() && !text.at(end).isSpace()) {
                ++end;
            }
            word = text.mid(i, end - i);
            i = end;
        }
        if (!word.isEmpty()) {
            words.append(word);
        }
    }
    return words;
}

// Words without any match fail the entry; an empty word list matches every entry, and an empty
// column list matches none as soon as there is a word. Example: columns {1,3} on a three-column
// model: column 3 ends the look, so only column 1 counts.
bool TSearchForm::matches(const QModelIndex& entry, const QStringList& upperWords,
                          const QList<int>& columns) {
    const QLocale locale;
    const int columnCount =
        entry.model() != nullptr ? entry.model()->columnCount(entry.parent()) : 0;
    for (const QString& word : upperWords) {
        bool found = false;
        for (const int column : columns) {
            // Ends the look for this word even when columns listed later would exist.
            if (column < 0 || column >= columnCount) {
                break;
            }
            const QVariant cell = entry.siblingAtColumn(column).data(Qt::DisplayRole);
            if (!cell.isValid()) {
                break;
            }
            if (locale.toUpper(cell.toString()).contains(word)) {
                found = true;
                break;
            }
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

void TSearchForm::clearResults() {
    ListView1->clear();
    sources_.clear();
}

// Stopping the timer keeps a pending rerun from repeating this search. A text of blanks only
// yields no words, so every row matches until the limit.
void TSearchForm::ApplyFilter() {
    ApplyScheduler->stop();
    clearResults();
    if (Edit1->text().isEmpty()) {
        return;
    }
    const QLocale locale;
    QStringList words = searchWords(Edit1->text());
    for (QString& word : words) {
        word = locale.toUpper(word);
    }
    QList<Source> found;
    for (int list = 0; list < FParentListViews.size(); ++list) {
        const QTreeView* view = FParentListViews.at(list);
        if (view == nullptr || view->model() == nullptr) {
            continue;
        }
        const QAbstractItemModel* model = view->model();
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QModelIndex entry = model->index(row, 0, root);
            if (matches(entry, words, FColsToSearch)) {
                found.append({list, entry});
            }
            // Ends the scan of the current list only; the next list is still scanned.
            if (found.size() >= kMaxResults) {
                break;
            }
        }
    }
    // The result list is kept sorted by its first column.
    std::stable_sort(found.begin(), found.end(), [](const Source& a, const Source& b) {
        // Compares the display text of column 0 of each entry; the stable sort keeps entries with
        // equal keys in list and row order.
        return GermanCollation::less(a.entry.data().toString(), b.entry.data().toString());
    });
    QList<QTreeWidgetItem*> results;
    for (const Source& source : std::as_const(found)) {
        const QModelIndex entry = source.entry;
        QStringList texts;
        for (int column = 0; column < entry.model()->columnCount(entry.parent()); ++column) {
            texts.append(entry.siblingAtColumn(column).data().toString());
        }
        results.append(new QTreeWidgetItem(texts));
    }
    // Filled before the selection below, since selecting a result runs resultChosen, which reads
    // sources_ by row.
    sources_ = found;
    ListView1->addTopLevelItems(results);
    if (!results.isEmpty()) {
        // Selecting the first result at once selects its entry in the calling window.
        selectResult(0);
    }
}

void TSearchForm::selectResult(int row) {
    if (QTreeWidgetItem* result = ListView1->topLevelItem(row)) {
        ListView1->setCurrentItem(result);
    }
}

// Each list is cleared of its selection until the first list that ends up with a selected row; the
// loop stops there, so lists after it are left as they are.
void TSearchForm::resultChosen() {
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    const int row = ListView1->indexOfTopLevelItem(selected.first());
    if (row < 0 || row >= sources_.size()) {
        return;
    }
    ListViewSelIndex = -1;
    const Source source = sources_.at(row);
    for (int i = 0; i < FParentListViews.size(); ++i) {
        QTreeView* view = FParentListViews.at(i);
        if (view == nullptr || view->selectionModel() == nullptr) {
            continue;
        }
        view->clearSelection();
        // An entry gone with a reload of its list is no longer valid.
        if (source.list == i && source.entry.isValid() && source.entry.model() == view->model()) {
            const QModelIndex entry = source.entry;
            view->selectionModel()->setCurrentIndex(
                entry, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            // The calling window shows the entry as if the user had clicked it (a tree
            // widget passes the click on as itemClicked).
            emit view->clicked(entry);
        }
        const QModelIndexList nowSelected = view->selectionModel()->selectedRows();
        if (!nowSelected.isEmpty()) {
            ListViewSelIndex = i;
            view->scrollTo(nowSelected.first());
            break;
        }
    }
}

void TSearchForm::accept() {
    // Nothing happens, and the window stays open, while no entry is chosen or its list is gone.
    if (ListViewSelIndex < 0 || ListViewSelIndex >= FParentListViews.size()) {
        return;
    }
    if (QTreeView* view = FParentListViews.at(ListViewSelIndex)) {
        view->setFocus();
        close();
    }
}

// Columns are re-copied only when their count differs from the result list's.
void TSearchForm::listChanged(bool contentChanged) {
    if (!FParentListViews.isEmpty() && FParentListViews.first() != nullptr &&
        columnCountOf(FParentListViews.first()) != ListView1->columnCount()) {
        setCols(FParentListViews.first());
    }
    if (contentChanged) {
        clearResults();
        ApplyScheduler->start();
    }
}

// In the edit, Up and Down move through the results while the focus stays in the edit, and are
// consumed even at the ends. A key in the result list sends the focus back to the edit without
// consuming the key, so the list still gets it.
bool TSearchForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == Edit1) {
            const int row = ListView1->currentItem() != nullptr
                                ? ListView1->indexOfTopLevelItem(ListView1->currentItem())
                                : -1;
            if (key == Qt::Key_Up) {
                if (row > 0) {
                    selectResult(row - 1);
                }
                return true;
            }
            if (key == Qt::Key_Down) {
                if (row + 1 < ListView1->topLevelItemCount()) {
                    selectResult(row + 1);
                }
                return true;
            }
            if (isEnter(key)) {
                accept();
                return true;
            }
        } else if (watched == ListView1) {
            Edit1->setFocus();
            if (isEnter(key)) {
                accept();
                return true;
            }
        }
    }
    return TPLJForm::eventFilter(watched, event);
}

void TSearchForm::hideEvent(QHideEvent* event) {
    TPLJForm::hideEvent(event);
    // A spontaneous hide comes from the window system (for instance minimising); only a hide by
    // the program drops the watches, results and searched columns. The typed text stays until
    // openSearchDialog clears it.
    if (!event->spontaneous()) {
        restoreChangeEvents();
        clearResults();
        FColsToSearch.clear();
    }
}

}  // namespace plj::client
