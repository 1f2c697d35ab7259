#pragma once

#include <QWidget>

namespace plj::client {

// Base of every window: replaces the placeholders (%lcAth_pl% and the like) in the texts of
// the window and its controls with the edition's words.
class TLanguageForm : public QWidget {
    Q_OBJECT
public:
    explicit TLanguageForm(QWidget* parent = nullptr);

    // Localises the window's own title and the captions of its controls: button, label,
    // check box and group box texts, menu entries and menus, tab captions, list column
    // headers and the text of multi-line text boxes; not list contents or hints. Runs once:
    // the window registry calls it when the window has been built, otherwise the first
    // showing does.
    void replaceLanguageLables();

    // The same for one control and everything below it.
    static void replaceComponentLables(QObject* component);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool localised_ = false;
};

}  // namespace plj::client
