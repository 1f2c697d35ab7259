#include "client/shell/TDateEdit.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace plj::client {

namespace {

// The longest text a date is typed as: TT.MM.JJJJ.
constexpr qsizetype kMaxTyped = 10;

bool isDateKey(const QKeyEvent* event) {
    const QString text = event->text();
    const auto modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return text.size() == 1 && (text[0].isDigit() || text[0] == u'.') &&
           modifiers == Qt::NoModifier;
}

}  // namespace

TDateEdit::TDateEdit(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
}

QDate TDateEdit::emptyDate() {
    return QDate(1900, 1, 1);
}

void TDateEdit::setAllowsEmpty(bool allows) {
    if (allows) {
        setMinimumDate(emptyDate());
        // Shown for the minimum date; a space, as an empty text would show the date itself.
        setSpecialValueText(QStringLiteral(" "));
    } else {
        setSpecialValueText(QString());
    }
}

bool TDateEdit::isEmpty() const {
    return !specialValueText().isEmpty() && date() == minimumDate();
}

QDate TDateEdit::parseTyped(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return QDate();
    }
    int year = match.captured(3).toInt();
    if (match.captured(3).size() == 2) {
        year += 2000;
    }
    return QDate(year, match.captured(2).toInt(), match.captured(1).toInt());
}

void TDateEdit::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly() && isDateKey(event)) {
        if (!typing_) {
            setTyping(true);
            typed_.clear();
        }
        if (typed_.size() < kMaxTyped) {
            typed_ += event->text();
        }
        showTyped();
        // A four-digit year completes the date.
        static const QRegularExpression complete(QStringLiteral("\\.\\d{4}$"));
        if (complete.match(typed_).hasMatch()) {
            takeTyped();
        }
        event->accept();
        return;
    }
    if (typing_) {
        switch (event->key()) {
            case Qt::Key_Backspace:
                typed_.chop(1);
                showTyped();
                event->accept();
                return;
            case Qt::Key_Escape:
                // Drops what was typed; the window's Esc comes with the next press.
                setTyping(false);
                showDate();
                event->accept();
                return;
            default:
                // Enter, Tab, the arrows, ...: first what was typed, then the key.
                takeTyped();
                break;
        }
    }
    QDateEdit::keyPressEvent(event);
    showCurrentMonthIfEmpty();
}

void TDateEdit::mousePressEvent(QMouseEvent* event) {
    if (typing_) {
        takeTyped();
    }
    QDateEdit::mousePressEvent(event);
    showCurrentMonthIfEmpty();
}

void TDateEdit::focusOutEvent(QFocusEvent* event) {
    if (typing_) {
        takeTyped();
    }
    QDateEdit::focusOutEvent(event);
}

void TDateEdit::showTyped() {
    // Shown as typed; the base class would read the half-typed text as a date.
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setText(typed_);
    lineEdit()->setCursorPosition(int(typed_.size()));
}

void TDateEdit::setTyping(bool typing) {
    typing_ = typing;
    // While typing, Esc drops the typed text instead of closing the window.
    setProperty("handlesEscape", typing);
}

void TDateEdit::takeTyped() {
    setTyping(false);
    const QDate typed = parseTyped(typed_);
    typed_.clear();
    if (typed.isValid() && typed >= minimumDate() && typed <= maximumDate()) {
        setDate(typed);
    }
    showDate();
}

void TDateEdit::showDate() {
    // The text of the current date (or of the empty field) again, without a change signal.
    const QSignalBlocker blocker(this);
    const QDate current = date();
    setDate(current == maximumDate() ? minimumDate() : maximumDate());
    setDate(current);
}

void TDateEdit::showCurrentMonthIfEmpty() {
    QCalendarWidget* calendar = calendarWidget();
    if (isEmpty() && calendar != nullptr && calendar->isVisible()) {
        const QDate today = QDate::currentDate();
        calendar->setCurrentPage(today.year(), today.month());
    }
}

}  // namespace plj::client
