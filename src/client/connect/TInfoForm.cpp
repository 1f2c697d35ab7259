/*
 * Builds the modal information window once, with the program title, description and client
 * version, and refreshes the server-dependent parts each time it is shown. The constructor creates
 * the server version and access key labels hidden. formShown fills the server version line from
 * ServerVersionInfo, hides the key label, and asks OwnServerKey for the key of the server URL held
 * by TCompetitionUrlHolder. The key label becomes visible only when OwnServerKey's fetched signal
 * delivers a non-empty key. formShown then places the window on the primary screen.
 */
#include "client/connect/TInfoForm.h"

#include "client/backend/OwnServerKey.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/connect/ServerVersionInfo.h"
#include "client/shell/AppInfo.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "protocol/AccessKey.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace plj::client {

namespace {

// Registers the form's factory during static initialisation, so the registry can create a
// TInfoForm under the InfoForm role at the AtStart stage without any caller naming this class.
const bool registered = WindowRegistry::registerFactory(
    {roles::InfoForm, 20, [] { return std::make_unique<TInfoForm>(); },
     WindowRegistry::Stage::AtStart, false, std::nullopt});

constexpr double kGoldenRatio = 2.618;

}  // namespace

TInfoForm::TInfoForm(QWidget* parent)
    : TPLJForm(parent),
      VersionLabel(new QLabel(this)),
      ServerVersionLabel(new QLabel(this)),
      AccessKeyLabel(new QLabel(this)),
      ownKey_(new OwnServerKey(this)) {
    setObjectName(roles::InfoForm.name());
    setWindowTitle(QStringLiteral("Pellora Zevave - Informationen"));
    setWindowModality(Qt::ApplicationModal);
    // Turns off the base form's dirty-data check on closing, since the window has no editable
    // data.
    checkDirtyDataOnClose = false;
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Talentis - Wettkampfprogramm"), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addWidget(new QLabel(
        QStringLiteral("Programm zur Modellierung und Auswertung von Sportveranstaltungen."),
        this));
    VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
    VersionLabel->setText(versionText(QString::fromLatin1(appinfo::kFileVersion)));
    layout->addWidget(VersionLabel);
    ServerVersionLabel->setObjectName(QStringLiteral("ServerVersionLabel"));
    ServerVersionLabel->hide();
    layout->addWidget(ServerVersionLabel);
    AccessKeyLabel->setObjectName(QStringLiteral("AccessKeyLabel"));
    // Plain text keeps the key from being read as rich text, and selection lets the user copy it.
    AccessKeyLabel->setTextFormat(Qt::PlainText);
    AccessKeyLabel->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                            Qt::TextSelectableByKeyboard);
    AccessKeyLabel->hide();
    layout->addWidget(AccessKeyLabel);
    // Each answer replaces the label. An empty key clears and hides it, and any other key is shown
    // in AccessKey::grouped's form.
    connect(ownKey_, &OwnServerKey::fetched, this, [this](const QString& key) {
        AccessKeyLabel->setText(key.isEmpty()
                                    ? QString()
                                    : QStringLiteral("Zugangsschlüssel für andere PCs: ") +
                                          plj::ws::AccessKey::grouped(key));
        AccessKeyLabel->setVisible(!key.isEmpty());
    });
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // As large as its texts need (the description is wider than the old fixed size, with the
    // server's version line even more so), and not resizable.
    layout->addStrut(420);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Nothing to reload here: the server-dependent lines are refreshed in formShown instead.
void TInfoForm::reloadData() {}

QString TInfoForm::versionText(const QString& fileVersion) {
    if (fileVersion.isEmpty()) {
        return QStringLiteral("Version unbekannt");
    }
    return QStringLiteral("Version ") + fileVersion + QStringLiteral(".TLNS");
}

void TInfoForm::formShown() {
    const QString line = ServerVersionInfo::versionLine();
    ServerVersionLabel->setText(line);
    // An empty line hides the label, so no blank row appears when the server version is not known.
    ServerVersionLabel->setVisible(!line.isEmpty());
    // Hidden until the server on this PC has told its key (a server elsewhere is not asked).
    AccessKeyLabel->hide();
    ownKey_->fetch(TCompetitionUrlHolder::instance().getServerUrl());
    // Without a primary screen the window keeps its position. Example: a 1920x1080 screen and a
    // 440-pixel-wide frame give left (1920 - 440) / 2 = 740 and top lround(1080 / 2.618) = 413.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - frameGeometry().width()) / 2,
             area.top() + int(std::lround(area.height() / kGoldenRatio)));
    }
}

}  // namespace plj::client
