#pragma once

#include <QFrame>
#include <functional>

class QLabel;

namespace plj::client::wizard {

class TWarningManager;

// The wizard's warning panel: the most severe active type of the warning manager with its
// caption and colour, its first message, and the link "Details" listing all messages.
// Hidden while no message is active.
class TWarningPanel : public QFrame {
    Q_OBJECT
public:
    TWarningPanel(TWarningManager& manager, QWidget* parent = nullptr);

    // The display name of the competition type, for the details text.
    void setTypeName(std::function<QString()> typeName) { typeName_ = std::move(typeName); }

    // Draws attention: the colour inverted, shown for 500 ms, then restored.
    void flash();
    bool isFlashing() const { return flashing_; }
    void showDetails();

    QLabel* captionLabel() const { return caption_; }
    QLabel* textLabel() const { return text_; }

private:
    void refresh();
    void paint(const QColor& colour);

    TWarningManager& manager_;
    QLabel* caption_;
    QLabel* text_;
    QLabel* details_;
    std::function<QString()> typeName_;
    bool flashing_ = false;
};

}  // namespace plj::client::wizard
