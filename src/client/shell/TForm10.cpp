/*
 * Builds the borderless, always-on-top wait window and keeps its label in step with a
 * WaitMessageStack. Showwaitdialog pushes the localised message, shows it and places the window on
 * a screen. CloseWaitdialog localises its message the same way, so the same raw text matches. It
 * then either clears and hides the window or shows the text at the top of the stack.
 */
#include "client/shell/TForm10.h"

#include "client/shell/Language.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace plj::client {

namespace {

const bool registered =
    WindowRegistry::registerFactory({roles::Form10, 11, [] { return std::make_unique<TForm10>(); },
                                     WindowRegistry::Stage::AtStart, false, std::nullopt});

}  // namespace

TForm10::TForm10(QWidget* parent) : TPLJForm(parent), Label1(new QLabel(this)) {
    setObjectName(roles::Form10.name());
    setWindowTitle(QStringLiteral("Bitte warten..."));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(kClientWidth, kClientHeight);
    checkDirtyDataOnClose = false;
    // It tells, it does not take the keyboard from the window the user works in.
    setAttribute(Qt::WA_ShowWithoutActivating);

    // The picture strip: a busy indicator.
    auto* strip = new QProgressBar(this);
    // A range of 0 to 0 makes the bar an indeterminate busy animation with no value.
    strip->setRange(0, 0);
    strip->setTextVisible(false);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(strip);
    layout->addWidget(line);
    layout->addWidget(Label1, 1);
}

void TForm10::reloadData() {}

QString TForm10::shownMessage() const {
    return Label1->text();
}

void TForm10::Showwaitdialog(const QString& message, QScreen* monitor) {
    const QString text = replaceLanguageString(message);
    stack_.push(text);
    Label1->setText(text);
    // Without any screen (none is passed and there is no primary one), the window is shown
    // wherever it already is.
    QScreen* screen = monitor != nullptr ? monitor : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        move(WaitMessageStack::placement(screen->geometry(), size()));
    }
    QWidget::show();
    raise();
    // repaint paints immediately; update would wait for the event loop to run.
    repaint();
}

void TForm10::CloseWaitdialog(const QString& message) {
    // When close reports true, the label is emptied and the window hidden. Otherwise the label
    // falls back to whatever the stack now has on top.
    if (stack_.close(replaceLanguageString(message))) {
        Label1->clear();
        hide();
    } else {
        Label1->setText(stack_.top());
        repaint();
    }
}

}  // namespace plj::client
