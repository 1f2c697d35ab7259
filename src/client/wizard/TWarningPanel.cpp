/*
 * Shows the warning manager's state below the wizard page and redraws on each changed signal. When
 * nothing is active it hides itself; otherwise it shows the caption, colour and texts of the most
 * severe type. flash briefly inverts the colour and a timer restores it. The Details link opens a
 * message box with the manager's full text.
 */
#include "client/wizard/TWarningPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include "client/platform/Prompter.h"
#include "client/shell/Language.h"
#include "client/wizard/TWarningManager.h"

namespace plj::client::wizard {

namespace {
constexpr int kFlashMs = 500;
// Lines of message text the panel has room for.
constexpr int kTextLines = 3;
}  // namespace

TWarningPanel::TWarningPanel(TWarningManager& manager, QWidget* parent)
    : QFrame(parent),
      manager_(manager),
      caption_(new QLabel(this)),
      text_(new QLabel(this)),
      details_(new QLabel(QStringLiteral("<a href=\"details\">Details</a>"), this)) {
    setObjectName(QStringLiteral("WarningPanel"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    caption_->setObjectName(QStringLiteral("WarningCaption"));
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    text_->setObjectName(QStringLiteral("WarningText"));
    text_->setWordWrap(true);
    details_->setObjectName(QStringLiteral("DetailsLink"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(caption_);
    layout->addWidget(text_, 1);
    layout->addWidget(details_);
    // The same room below the page whether a message shows or not, so nothing on the page
    // moves when one comes or goes (a check box would move away between two clicks). Longer
    // texts show in full as the tooltip and under "Details".
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    const QMargins margins = layout->contentsMargins();
    // Room for three lines: with a line spacing of 16, contents margins of 9 and a frame width of
    // 1, 16*3+9+9+2 gives 68 pixels.
    setFixedHeight(text_->fontMetrics().lineSpacing() * kTextLines + margins.top() +
                   margins.bottom() + 2 * frameWidth());
    connect(details_, &QLabel::linkActivated, this, [this] { showDetails(); });
    connect(&manager_, &TWarningManager::changed, this, [this] { refresh(); });
    refresh();
}

void TWarningPanel::refresh() {
    const int type = manager_.mostSevereType();
    if (type < 0) {
        hide();
        return;
    }
    caption_->setText(TWarningManager::caption(type));
    QStringList texts;
    for (const TWizardMessage& m : manager_.messages()) {
        // Only messages of the most severe type show here; the others appear under Details.
        if (m.type() == type)
            texts << replaceLanguageString(m.text());
    }
    text_->setText(texts.join(u'\n'));
    text_->setToolTip(text_->text());
    // During a flash the inverted colour stays; the timer paints the colour of whatever type is
    // active when it ends.
    if (!flashing_)
        paint(TWarningManager::colour(type));
    show();
}

void TWarningPanel::paint(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

void TWarningPanel::flash() {
    const int type = manager_.mostSevereType();
    if (type < 0 || flashing_)
        return;
    const QColor c = TWarningManager::colour(type);
    flashing_ = true;
    // An error's 255,128,128 becomes 0,127,127.
    paint(QColor(255 - c.red(), 255 - c.green(), 255 - c.blue()));
    QTimer::singleShot(kFlashMs, this, [this] {
        flashing_ = false;
        const int now = manager_.mostSevereType();
        // If every message went during the flash, refresh has already hidden the panel and its
        // colour is left as it is.
        if (now >= 0)
            paint(TWarningManager::colour(now));
    });
}

void TWarningPanel::showDetails() {
    // Without a setTypeName callback the details name an empty type.
    const QString name = typeName_ ? typeName_() : QString();
    prompter().showMessage(window(), QStringLiteral("Details"),
                           replaceLanguageString(manager_.detailsText(name)));
}

}  // namespace plj::client::wizard
