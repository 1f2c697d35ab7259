#pragma once

#include "client/shell/IExceptionSink.h"
#include "client/shell/TExceptionMessages.h"
#include "client/shell/TPLJForm.h"

class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace plj::client {

// The error dialog "Warnungen und Fehler": collects the messages of failed requests and
// other warnings, one row each, and shows itself 50 ms after the last message of a burst,
// so that messages arriving together appear together.
class TExceptionForm : public TPLJForm, public IExceptionSink {
    Q_OBJECT
public:
    static constexpr int kShowDelayMs = 50;
    // "Schließen" removes rows older than this first; only when none is left, or none was
    // that old, does the dialog close.
    static constexpr qint64 kKeepNewRowsMs = 2000;
    // Language of the backend's message texts (l_GermanTLNS).
    static constexpr int kLanguageId = 2;

    explicit TExceptionForm(QWidget* parent = nullptr);

    void reloadData() override;

    void AddException(int exceptionId, const QStringList& parameters, const QString& message,
                      const QString& caption, QWidget* source) override;
    void AddWarning(int exceptionId, const QStringList& parameters, const QString& message,
                    const QString& caption, QWidget* source) override;
    void handleMixedAgeClassWarnings(const plj::ws::MixedAgeClassesWarningType& warning,
                                     QWidget* source) override;
    void ReloadExceptionMessages() override;
    void ClearMessages();

    QString getExceptionById(int exceptionId, const QStringList& parameters) const;
    const TExceptionMessages& exceptionMessages() const { return messages_; }

    // The close rule of "Schließen", Enter and Esc.
    void closeRequested();

    // Every character of code 7, 10 or 13 replaced by a blank.
    static QString RemoveLineBreaks(const QString& text);

    QTreeWidget* listView() const { return ListView1; }
    QTimer* showTimer() const { return ShowTimer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showFullText(QTreeWidgetItem* item);

    QLabel* Label1;
    QPushButton* CloseButton;
    QTreeWidget* ListView1;
    QTimer* ShowTimer;
    TExceptionMessages messages_;
    bool closingByRule_ = false;
};

}  // namespace plj::client
