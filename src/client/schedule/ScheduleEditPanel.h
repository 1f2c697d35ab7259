#pragma once

#include <QFrame>
#include <QTime>
#include <optional>
#include <vector>

#include "protocol/types/AllTypes.h"

class QComboBox;
class QLineEdit;

namespace plj::client {

// The panel laid over the current schedule cell: the place box ("=Eintrag löschen=" and the
// places of the column) and the start time field. It turns keys into requests; the window
// decides what they change.
class ScheduleEditPanel : public QFrame {
    Q_OBJECT
public:
    // Where the cursor goes after a commit: down (Enter) or right (Space, "+").
    enum class Move { Down, Right };

    explicit ScheduleEditPanel(QWidget* parent = nullptr);

    // Shows the places with the cell's place chosen (none: "=Eintrag löschen=") and the time.
    void open(const std::vector<plj::ws::PlaceOfDisciplineType>& places, int chosenPlaceMapId,
              const QTime& time, bool storedEntry);
    void close();

    std::optional<plj::ws::PlaceOfDisciplineType> chosenPlace() const;
    QString timeText() const;

    QComboBox* placeBox() const { return PlaceBox; }
    QLineEdit* timeEdit() const { return TimeEdit; }

    static QString placeText(const plj::ws::PlaceOfDisciplineType& place);

signals:
    void commitRequested(plj::client::ScheduleEditPanel::Move move);
    void cancelled();
    // Ctrl with an arrow key: the grid cursor moves one cell.
    void cursorMoveRequested(int dx, int dy);
    // A stored entry takes a place chosen in the box, or the time when the field is left.
    void storedEntryEdited();
    void statusText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stepTime(bool later);
    // "Aktuelle Auswahl: " with the place at index, or nothing.
    void echo(int index);

    QComboBox* PlaceBox;
    QLineEdit* TimeEdit;
    std::vector<plj::ws::PlaceOfDisciplineType> places_;
    bool stored_ = false;
    bool opening_ = false;
};

}  // namespace plj::client
