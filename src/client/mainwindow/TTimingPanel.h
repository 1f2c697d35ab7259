#pragma once

#include <QFrame>

#include <functional>

class QMouseEvent;

namespace plj::client {

// The main window's panel "Zeitmessungsdaten" (Panel1): lowered while the mouse is pressed on
// it, raised again when released; a click runs onClick.
class TTimingPanel : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace plj::client
