#pragma once

#include <QDateEdit>

namespace plj::client {

// The date field of every window: shown and typed as TT.MM.JJJJ, with a calendar to pick from.
// Typed digits and dots collect as text and become the date once it is complete (a four-digit
// year), or when the user leaves the field; the part-by-part editing of the base class would
// take the dot after a full day as "next part" and skip the month. A field that may stay empty
// shows nothing while its date is the first possible one (emptyDate()); its calendar then opens
// at the current month.
class TDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr);

    // Lets the field be empty: its first possible date stands for "no date".
    void setAllowsEmpty(bool allows);
    bool isEmpty() const;
    static QDate emptyDate();

    // The date a typed text names: T.M.JJJJ or T.M.JJ (20JJ), with one or two digits for day
    // and month; invalid when it names none.
    static QDate parseTyped(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setTyping(bool typing);
    void showTyped();
    // Makes the typed text the date when it names one in range, else shows the date again.
    void takeTyped();
    void showDate();
    // An empty field's calendar, just opened, turns to the current month.
    void showCurrentMonthIfEmpty();

    QString typed_;
    bool typing_ = false;
};

}  // namespace plj::client
