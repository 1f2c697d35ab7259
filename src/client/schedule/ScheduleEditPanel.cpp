/*
 * A small framed editor shown over a schedule cell: a combo box of the places a squad may use,
 * headed by a delete entry, and a masked time field. open fills and shows it and close hides it.
 * The opening_ flag mutes the combo's signal handlers while the panel is being filled or hidden.
 * An event filter on both children turns keys into signals for the owner: cursor moves, commits
 * with a direction, cancelling and, for stored entries, storedEntryEdited. Combo index i of 1 or
 * more stands for places_[i-1].
 */
#include "client/schedule/ScheduleEditPanel.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "client/schedule/ScheduleTime.h"

namespace plj::client {

namespace {

// The combo's first item, with data 0, stands for removing the entry.
const QString kRemoveEntry = QStringLiteral("=Eintrag löschen=");

bool isCommitKey(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
           key->key() == Qt::Key_Space || key->key() == Qt::Key_Plus;
}

ScheduleEditPanel::Move moveOf(const QKeyEvent* key) {
    // Return and Enter move down after the commit; Space and plus move right.
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
               ? ScheduleEditPanel::Move::Down
               : ScheduleEditPanel::Move::Right;
}

}  // namespace

ScheduleEditPanel::ScheduleEditPanel(QWidget* parent)
    : QFrame(parent), PlaceBox(new QComboBox(this)), TimeEdit(new QLineEdit(this)) {
    setObjectName(QStringLiteral("EditPanel"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // Esc hides the panel; the main window then leaves the schedule window open.
    setProperty("handlesEscape", true);
    PlaceBox->setObjectName(QStringLiteral("PlaceBox"));
    TimeEdit->setObjectName(QStringLiteral("TimeEdit"));
    // Both digits are optional in this mask, so the display text can hold blanks.
    TimeEdit->setInputMask(QStringLiteral("99:99"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    layout->addWidget(PlaceBox);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(new QLabel(QStringLiteral("Startzeit:"), this));
    timeRow->addWidget(TimeEdit, 1);
    layout->addLayout(timeRow);
    PlaceBox->installEventFilter(this);
    TimeEdit->installEventFilter(this);
    connect(PlaceBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Ignored while open fills the box, since refilling and setting the index fire this
        // signal.
        if (!opening_)
            echo(index);
    });
    // Highlighting shows each place in the status line while walking through the open list.
    connect(PlaceBox, &QComboBox::highlighted, this, [this](int index) { echo(index); });
    // Only a user's choice from the list reports a stored entry as edited, not a change the code
    // makes.
    connect(PlaceBox, &QComboBox::activated, this, [this] {
        if (stored_ && !opening_)
            emit storedEntryEdited();
    });
    hide();
}

void ScheduleEditPanel::echo(int index) {
    // Index 0, the delete entry, and any out-of-range index clear the status line; index 2 shows
    // places_[1].
    if (index < 1 || std::size_t(index) > places_.size()) {
        emit statusText(QString());
        return;
    }
    const plj::ws::PlaceOfDisciplineType& p = places_[std::size_t(index - 1)];
    emit statusText(QStringLiteral("Aktuelle Auswahl: %1 (%2)")
                        .arg(p.Place ? p.Place->Name : QString(),
                             p.Discipline ? p.Discipline->FullName : QString()));
}

QString ScheduleEditPanel::placeText(const plj::ws::PlaceOfDisciplineType& place) {
    return QStringLiteral("%1 (%2)").arg(place.Place ? place.Place->Name : QString(),
                                         place.Discipline ? place.Discipline->FullName : QString());
}

void ScheduleEditPanel::open(const std::vector<plj::ws::PlaceOfDisciplineType>& places,
                             int chosenPlaceMapId, const QTime& time, bool storedEntry) {
    // opening_ covers the whole refill, so clear, addItem and setCurrentIndex neither echo nor
    // report edits.
    opening_ = true;
    places_ = places;
    stored_ = storedEntry;
    PlaceBox->clear();
    PlaceBox->addItem(kRemoveEntry, 0);
    for (const plj::ws::PlaceOfDisciplineType& p : places_)
        PlaceBox->addItem(placeText(p), p.Id);
    // chosenPlaceMapId 0 selects the delete entry; an id not among the places makes findData
    // answer -1, which falls back to 0.
    const int index = chosenPlaceMapId != 0 ? PlaceBox->findData(chosenPlaceMapId) : 0;
    PlaceBox->setCurrentIndex(std::max(0, index));
    TimeEdit->setText(ScheduleTime::format(time));
    show();
    raise();
    PlaceBox->setFocus();
    opening_ = false;
}

void ScheduleEditPanel::close() {
    // Hiding moves the focus away; opening_ keeps that focus loss from being reported as an edit.
    opening_ = true;
    hide();
    opening_ = false;
    emit statusText(QString());
}

std::optional<plj::ws::PlaceOfDisciplineType> ScheduleEditPanel::chosenPlace() const {
    const int index = PlaceBox->currentIndex();
    // Nothing is returned for the delete entry, which means the entry is to be removed.
    if (index < 1 || std::size_t(index) > places_.size())
        return std::nullopt;
    return places_[std::size_t(index - 1)];
}

QString ScheduleEditPanel::timeText() const {
    // With the blanks of the mask, which count as "0".
    return TimeEdit->displayText();
}

void ScheduleEditPanel::stepTime(bool later) {
    const std::optional<QTime> time = ScheduleTime::parse(timeText());
    // Text that does not parse is left as it is.
    if (!time)
        return;
    TimeEdit->setText(ScheduleTime::format(ScheduleTime::step(*time, later)));
}

bool ScheduleEditPanel::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the combo box clears the status line.
    if (event->type() == QEvent::FocusOut && watched == PlaceBox && isVisible()) {
        emit statusText(QString());
    }
    if (event->type() == QEvent::FocusOut && watched == TimeEdit && stored_ && !opening_ &&
        isVisible()) {
        // Focus moving inside the panel (back to the box) keeps the edit open.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to a popup or to another window is not reported, so opening the combo's list
        // or switching windows does not commit.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            emit storedEntryEdited();
    }
    // Only key presses on the two children are handled here; everything else goes to the base
    // filter.
    if (event->type() != QEvent::KeyPress || (watched != PlaceBox && watched != TimeEdit))
        return QFrame::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = (key->modifiers() & Qt::ControlModifier) != 0;
    // Ctrl with an arrow moves the cursor by one cell from either child and takes the key.
    if (ctrl) {
        switch (key->key()) {
            case Qt::Key_Left:
                emit cursorMoveRequested(-1, 0);
                return true;
            case Qt::Key_Right:
                emit cursorMoveRequested(1, 0);
                return true;
            case Qt::Key_Up:
                emit cursorMoveRequested(0, -1);
                return true;
            case Qt::Key_Down:
                emit cursorMoveRequested(0, 1);
                return true;
            default:
                break;
        }
    }
    // Esc is taken here, so the children never see it.
    if (key->key() == Qt::Key_Escape) {
        emit cancelled();
        return true;
    }
    if (watched == TimeEdit) {
        // Up steps the time later and Down earlier.
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            stepTime(key->key() == Qt::Key_Up);
            return true;
        }
        if (isCommitKey(key)) {
            emit commitRequested(moveOf(key));
            return true;
        }
        // Other keys reach the line edit for typing.
        return false;
    }
    // Alt+Up and Alt+Down are left to the combo, which opens its list with them.
    if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
        (key->modifiers() & Qt::AltModifier) == 0) {
        // Walking through the closed box only highlights; a stored entry takes a place chosen
        // from the open list, or when the panel commits.
        const int step = key->key() == Qt::Key_Up ? -1 : 1;
        // The clamp holds the index between 0 and the last item, so Up on the delete entry stays
        // there. The code-set index echoes the place but does not fire activated, so a stored
        // entry is not reported.
        PlaceBox->setCurrentIndex(
            std::clamp(PlaceBox->currentIndex() + step, 0, PlaceBox->count() - 1));
        return true;
    }
    if (isCommitKey(key)) {
        // On the delete entry the commit happens at once; a chosen place first sends the focus to
        // the time field, with its text selected so typing replaces it.
        if (PlaceBox->currentIndex() <= 0) {
            emit commitRequested(moveOf(key));
        } else {
            TimeEdit->setFocus(Qt::TabFocusReason);
            TimeEdit->selectAll();
        }
        return true;
    }
    // Other keys reach the combo box.
    return false;
}

}  // namespace plj::client
