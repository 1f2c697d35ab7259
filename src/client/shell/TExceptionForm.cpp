/*
 * Shows failed requests and warnings as rows in a list window that appears 50 ms after the last
 * message of a burst. AddException turns an exception id into a known text from messages_, or
 * falls back to the given message. It adds a row that keeps the full text, creation time and id,
 * then restarts the single-shot timer whose timeout shows the window. ReloadExceptionMessages
 * fills messages_ from the server. closeRequested is reached from the button, Enter, Esc and the
 * title-bar close, and drops old rows before it closes.
 */
#include "client/shell/TExceptionForm.h"

#include "client/backend/AccessKeyCall.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/platform/Clock.h"
#include "client/platform/Prompter.h"
#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "protocol/CurlTransport.h"
#include "protocol/DataRetrievalPortType.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace plj::client {

namespace {

// Item data roles on column 0 of each row, counted up from Qt::UserRole: the text with its line
// breaks, the creation time from clock() in milliseconds, and the exception id.
enum ItemData { FullText = Qt::UserRole, Created, ExceptionId };

// Registers the factory that makes this dialog for roles::ExceptionForm; the bool exists only so
// the call runs during static initialisation.
const bool registered = WindowRegistry::registerFactory(
    {roles::ExceptionForm, 10, [] { return std::make_unique<TExceptionForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

// Only key presses of Return, keypad Enter or Escape count; the callers pass every other event on.
bool isCloseKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

}  // namespace

TExceptionForm::TExceptionForm(QWidget* parent)
    : TPLJForm(parent),
      Label1(
          new QLabel(QStringLiteral("Bei der Anfrage sind Warnungen/Fehler aufgetreten:"), this)),
      CloseButton(new QPushButton(QStringLiteral("Schließen"), this)),
      ListView1(new QTreeWidget(this)),
      ShowTimer(new QTimer(this)) {
    setObjectName(roles::ExceptionForm.name());
    setWindowTitle(QStringLiteral("Warnungen und Fehler"));
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setHeaderLabels({QStringLiteral("Nachricht"), QStringLiteral("Anfrage")});
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->header()->setStretchLastSection(false);
    ShowTimer->setObjectName(QStringLiteral("ShowTimer"));
    // Single-shot and restarted by every AddException, so messages arriving within 50 ms of each
    // other show the window once.
    ShowTimer->setInterval(kShowDelayMs);
    ShowTimer->setSingleShot(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ListView1, 1);
    layout->addWidget(CloseButton, 0, Qt::AlignRight);
    resize(600, 250);

    connect(ShowTimer, &QTimer::timeout, this, [this] { show(); });
    connect(CloseButton, &QPushButton::clicked, this, &TExceptionForm::closeRequested);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { showFullText(item); });
    // When the list or the button has focus, it gets key presses before the window does, so the
    // filters route Enter and Esc to the close rule there.
    ListView1->installEventFilter(this);
    CloseButton->installEventFilter(this);
}

void TExceptionForm::reloadData() {}

QString TExceptionForm::RemoveLineBreaks(const QString& text) {
    // Only the row text is flattened; the full text is stored under FullText and shown on
    // double-click.
    QString result = text;
    for (QChar& c : result) {
        if (c == QChar(7) || c == QChar(10) || c == QChar(13)) {
            c = u' ';
        }
    }
    return result;
}

QString TExceptionForm::getExceptionById(int exceptionId, const QStringList& parameters) const {
    return messages_.getExceptionById(exceptionId, parameters);
}

void TExceptionForm::AddException(int exceptionId, const QStringList& parameters,
                                  const QString& message, const QString& caption, QWidget* source) {
    // A request of a hidden window made without an event: nobody is waiting for it.
    if (exceptionId == -1 && source != nullptr && !source->isVisible()) {
        return;
    }
    // A text known for the id, filled with the parameters, wins; when none is found, the caller's
    // message is used after replaceLanguageString.
    QString text = getExceptionById(exceptionId, parameters);
    if (text.isEmpty()) {
        text = replaceLanguageString(message);
    }
    auto* item =
        new QTreeWidgetItem(ListView1, {RemoveLineBreaks(text), replaceLanguageString(caption)});
    item->setData(0, FullText, text);
    item->setData(0, Created, clock().nowMs());
    item->setData(0, ExceptionId, exceptionId);
    for (int column = 0; column < ListView1->columnCount(); ++column) {
        ListView1->resizeColumnToContents(column);
    }

    // The dialog follows the stay-on-top flag of the source's top-level window and is not on top
    // without a source. The flag is set only on a change, because setWindowFlag hides a visible
    // window.
    const bool onTop =
        source != nullptr && source->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    }
    // Kept hidden until the timer fires; the timer starts again with each message.
    hide();
    setEnabled(true);
    ShowTimer->start();
}

void TExceptionForm::AddWarning(int exceptionId, const QStringList& parameters,
                                const QString& message, const QString& caption, QWidget* source) {
    AddException(exceptionId, parameters, message, caption, source);
}

void TExceptionForm::handleMixedAgeClassWarnings(const plj::ws::MixedAgeClassesWarningType& warning,
                                                 QWidget* source) {
    QStringList entries;
    // Each entry becomes the age class name followed by its disciplines, for example
    // "U12(Sprint,Weit)"; without an age class it reads "(Sprint,Weit)".
    for (const plj::ws::MixedDisciplinesType& mixed : warning.MixedDisciplines) {
        QStringList disciplines;
        for (const plj::ws::DisciplinType& discipline : mixed.Disciplines) {
            disciplines.append(discipline.FullName);
        }
        const QString ageClass = mixed.AgeClass ? mixed.AgeClass->Name : QString();
        entries.append(ageClass + u'(' + disciplines.join(u',') + u')');
    }
    AddException(0, {},
                 QStringLiteral("Warnung: Nach dieser Aktion sind nun folgende Disziplinen "
                                "unterschiedlicher %lcAgeClass_pl% mit einem Ergebnis-Aggregator "
                                "zusammen gefasst, bitte prüfen, ob das beabsichtigt ist: ") +
                     entries.join(QStringLiteral(", ")),
                 QStringLiteral("Gesamtwertung erstellen"), source);
}

void TExceptionForm::ReloadExceptionMessages() {
    const QString wait = QStringLiteral("Lade Fehlermeldungen.");
    Showwaitdialog(wait);
    // Cleared before the request, so a failed request leaves no known texts and AddException falls
    // back to the messages passed in.
    messages_.clear();
    try {
        TCommunicationThread::ChannelGuard channel;
        const auto entries = callWithAccessKey(
            [](plj::ws::HttpTransport& transport) {
                return plj::ws::GetDataRetrievalPortType(
                           false, TCompetitionUrlHolder::instance().getFullUrl(DRS), &transport)
                    ->getExceptionMessages(kLanguageId);
            },
            plj::ws::WriteMode::OmitEmpty);
        for (const plj::ws::ExceptionMessageType& entry : entries) {
            messages_.append({entry.ExceptionID, entry.ExceptionMessage});
        }
    } catch (const std::exception&) {
        AddException(0, {}, QStringLiteral("Fehler beim Laden der Fehlermeldungen"),
                     QStringLiteral("Fehlermeldungen laden"), this);
    }
    // Closes the wait dialog with the same text it was opened with, after both the success path
    // and the caught-error path.
    CloseWaitdialog(wait);
}

void TExceptionForm::ClearMessages() {
    ListView1->clear();
}

void TExceptionForm::closeRequested() {
    const qint64 now = clock().nowMs();
    bool removed = false;
    // Walks backwards so that taking a row out does not shift the rows still to visit; rows older
    // than kKeepNewRowsMs are deleted by the unique_ptr.
    for (int i = ListView1->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* item = ListView1->topLevelItem(i);
        if (now - item->data(0, Created).toLongLong() > kKeepNewRowsMs) {
            std::unique_ptr<QTreeWidgetItem> gone(ListView1->takeTopLevelItem(i));
            removed = true;
        }
    }
    // Example: rows 3000 ms and 500 ms old. The first press removes only the older row and the
    // dialog stays open; a later press that removes nothing clears the list and closes.
    if (ListView1->topLevelItemCount() == 0 || !removed) {
        ClearMessages();
        // Marks this close() so closeEvent lets it through instead of applying the rule again.
        closingByRule_ = true;
        close();
        closingByRule_ = false;
    }
}

bool TExceptionForm::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == ListView1 || watched == CloseButton) && isCloseKey(event)) {
        closeRequested();
        return true;
    }
    return TPLJForm::eventFilter(watched, event);
}

void TExceptionForm::keyPressEvent(QKeyEvent* event) {
    if (isCloseKey(event)) {
        closeRequested();
        return;
    }
    TPLJForm::keyPressEvent(event);
}

void TExceptionForm::closeEvent(QCloseEvent* event) {
    // The window's own close button follows the same rule as "Schließen".
    if (!closingByRule_ && event->spontaneous()) {
        event->ignore();
        closeRequested();
        return;
    }
    TPLJForm::closeEvent(event);
}

void TExceptionForm::showFullText(QTreeWidgetItem* item) {
    if (item != nullptr) {
        prompter().showMessage(this, windowTitle(), item->data(0, FullText).toString(),
                               Prompter::Kind::Warning);
    }
}

}  // namespace plj::client
