/*
 * Shows context hint texts read from per-name rich-text files and keeps the user's opt-outs in the
 * hint section of the settings. ShowHint checks the name and, unless forced, the suppress-all and
 * per-hint keys. It then reads the size-limited file, decodes it as Windows-1252, localises it
 * into the browser and seeds the check boxes from the settings. ShowHintDelayed routes the same
 * unforced call through the single-shot timer. okClicked writes the boxes back and closes. While a
 * modal window is active, the form becomes modal itself beside it, and hideEvent makes it
 * non-modal again.
 */
#include "client/shell/THintForm.h"

#include "client/platform/DataFolder.h"
#include "client/platform/Prompter.h"
#include "client/platform/Settings.h"
#include "client/shell/Language.h"
#include "client/shell/RtfReader.h"
#include "client/shell/SettingsKeys.h"
#include "client/shell/TLogger.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "core/CodePage.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace plj::client {

namespace {

const bool registered = WindowRegistry::registerFactory(
    {roles::HintForm, 20, [] { return std::make_unique<THintForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

// Hint texts are small; anything larger is not one of ours.
constexpr qint64 kMaxHintFileBytes = 4 * 1024 * 1024;

QString hintSection() {
    return QString::fromLatin1(settings::kHintSystem);
}

bool isYes(const QString& key) {
    // A missing key reads as the "no" value, so each hint stays on until something writes "yes"
    // for it.
    return ReadIniStr(hintSection(), key, QString::fromLatin1(settings::kNo)) ==
           QLatin1String(settings::kYes);
}

QString doNotShowKey(const QString& name) {
    return name + QString::fromLatin1(settings::kDoNotShow);
}

// Hint names are the client's own words; anything else could reach outside the folder.
bool isHintName(const QString& name) {
    // The name becomes part of a file path. Only ASCII letters, digits and underscores, up to 64
    // characters, pass, so names such as "../x" or "a/b" are refused.
    if (name.isEmpty() || name.size() > 64) {
        return false;
    }
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'_') {
            return false;
        }
    }
    return true;
}

}  // namespace

THintForm::THintForm(QWidget* parent)
    : TPLJForm(parent),
      RichEdit1(new QTextBrowser(this)),
      CheckBox1(new QCheckBox(
          QStringLiteral("Diesen Hinweis auf diesem Computer nicht mehr anzeigen"), this)),
      CheckBox2(
          new QCheckBox(QStringLiteral("Alle Hinweise auf diesem Computer deaktivieren"), this)),
      Button1(new QPushButton(QStringLiteral("OK"), this)),
      Timer1(new QTimer(this)) {
    setObjectName(roles::HintForm.name());
    setWindowTitle(QStringLiteral("Hinweis"));
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    // Links in a hint are never followed (nothing is opened from a hint text).
    RichEdit1->setOpenLinks(false);
    RichEdit1->setOpenExternalLinks(false);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RichEdit1, 1);
    layout->addWidget(CheckBox1);
    layout->addWidget(CheckBox2);
    layout->addWidget(Button1, 0, Qt::AlignRight);
    resize(520, 400);

    connect(Button1, &QPushButton::clicked, this, &THintForm::okClicked);
    // The timer always shows the name stored last, so of several delayed requests made before it
    // fires, only the latest appears.
    connect(Timer1, &QTimer::timeout, this, [this] { ShowHint(delayedName_, false); });
}

void THintForm::reloadData() {}

QString THintForm::hintFilePath(const QString& name) {
    return DataFolder::filePath(QStringLiteral("ContextHelp/") + name + QStringLiteral(".rtf"));
}

void THintForm::ShowHint(const QString& name, bool force) {
    if (!isHintName(name)) {
        // Only the first 64 characters of a refused name are logged.
        PLJ_LOGGER().log(ll_warning, QStringLiteral("Hint name refused: ") + name.left(64));
        return;
    }
    if (!force &&
        (isYes(QString::fromLatin1(settings::kSuppressAll)) || isYes(doNotShowKey(name)))) {
        return;
    }
    QFile file(hintFilePath(name));
    // A file over the size limit is treated like a missing one: nothing is shown and only a debug
    // line is written.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxHintFileBytes) {
        PLJ_LOGGER().log(ll_debug, QStringLiteral("No hint file for ") + name);
        return;
    }
    const QByteArray bytes = file.readAll();
    // A read error after a successful open also shows nothing, and logs nothing.
    if (file.error() != QFileDevice::NoError) {
        return;
    }
    RtfReader::load(RichEdit1->document(),
                    replaceLanguageString(plj::CodePage::windows1252().decode(bytes)));
    // The boxes reflect the stored state, so a forced hint that was turned off appears with its
    // box already ticked.
    CheckBox1->setChecked(isYes(doNotShowKey(name)));
    CheckBox2->setChecked(isYes(QString::fromLatin1(settings::kSuppressAll)));
    // hintName_ is set only once a file has loaded, so okClicked stores the opt-out for the hint
    // actually on screen.
    hintName_ = name;
    RichEdit1->verticalScrollBar()->setValue(0);
    RichEdit1->moveCursor(QTextCursor::Start);
    // A modal window (the event choice at start) blocks every window that is not above it
    // on the modal stack: the hint then becomes modal itself, beside that window, so its
    // button and boxes take clicks and it covers nothing of the window below.
    QWidget* modal = QApplication::activeModalWidget();
    // The window is hidden first because Qt applies a modality change only when the window is
    // shown again. A form that is already modal is left where it is.
    if (modal != nullptr && modal != this && windowModality() == Qt::NonModal) {
        hide();
        setWindowModality(Qt::ApplicationModal);
        placeBeside(modal);
    }
    show();
}

void THintForm::hideEvent(QHideEvent* event) {
    TPLJForm::hideEvent(event);
    // Modal only for the one showing over a modal window.
    if (windowModality() != Qt::NonModal) {
        setWindowModality(Qt::NonModal);
    }
}

void THintForm::placeBeside(const QWidget* other) {
    const QScreen* screen = other->screen();
    if (screen == nullptr) {
        return;
    }
    const QRect room = screen->availableGeometry();
    const QRect busy = other->frameGeometry();
    // The frame adds a title bar and borders where a window manager draws them.
    const QSize frame = frameGeometry().size().expandedTo(size());
    const int gap = 8;
    // The places are tried in order: right, left, below and above the other window's frame, each
    // with an 8-pixel gap. For example, busy.right() of 699 gives x = 708. The first place that
    // lies wholly inside the available area wins.
    const QPoint candidates[] = {
        {busy.right() + 1 + gap, busy.top()},
        {busy.left() - gap - frame.width(), busy.top()},
        {busy.left(), busy.bottom() + 1 + gap},
        {busy.left(), busy.top() - gap - frame.height()},
    };
    for (const QPoint& topLeft : candidates) {
        const QRect place(topLeft, frame);
        if (room.contains(place)) {
            move(topLeft);
            return;
        }
    }
    // No room beside it: the corner of the screen farthest from the window's centre.
    const QPoint centre = busy.center();
    // If the other window's centre is left of the screen centre, the hint goes to the right edge,
    // and the same rule applies vertically.
    const int x = centre.x() < room.center().x() ? room.right() - frame.width() : room.left();
    const int y = centre.y() < room.center().y() ? room.bottom() - frame.height() : room.top();
    move(x, y);
}

void THintForm::ShowHintDelayed(const QString& name, int delayMs) {
    delayedName_ = name;
    // A negative delay becomes 0, so the hint fires on the next pass of the event loop.
    Timer1->start(qMax(0, delayMs));
}

void THintForm::ResetHintSystem() {
    // Clearing the whole section removes every per-hint key and the suppress-all key at once.
    ResetIniSection(hintSection());
}

void THintForm::okClicked() {
    if (CheckBox1->isChecked() && !hintName_.isEmpty()) {
        // Pressing OK before any hint has been shown writes nothing for the first box.
        WriteIniStr(hintSection(), doNotShowKey(hintName_), QString::fromLatin1(settings::kYes));
    }
    // The suppress-all key is written only after the user confirms; declining stores nothing even
    // though the box stays ticked.
    if (CheckBox2->isChecked() &&
        prompter().askYesNo(this, QStringLiteral("Hinweise deaktivieren"),
                            QStringLiteral("Wollen Sie alle Kontext-Hinweisfenster "
                                           "deaktivieren?\r\n(Diese können später über das "
                                           "Menu \"Extras->Hilfe\" wieder aktiviert werden.)"))) {
        WriteIniStr(hintSection(), QString::fromLatin1(settings::kSuppressAll),
                    QString::fromLatin1(settings::kYes));
    }
    close();
}

}  // namespace plj::client
