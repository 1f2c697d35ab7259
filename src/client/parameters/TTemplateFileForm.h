#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "client/backend/TCommunicationThread.h"
#include "client/parameters/TemplateCommands.h"
#include "client/shell/TPLJForm.h"
#include "client/shell/WindowRoles.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace plj::client::parameters {

// What the four template windows share: the status line with the window's one action button,
// and the command thread that runs their service calls.
class TTemplateFileForm : public TPLJForm {
    Q_OBJECT
public:
    QLabel* statusLabel() const { return StatusLabel; }
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }

protected:
    TTemplateFileForm(WindowRole role, const QString& caption, const QString& buttonText,
                      const QString& buttonName, QWidget* parent);

    const QString& caption() const { return caption_; }
    QPushButton* actionButton() const { return ActionButton; }
    // The status text beside the action button, as one row for the window's layout.
    QHBoxLayout* statusRow();
    void send(std::unique_ptr<TemplateCommands::Request> request, TTransactionMode mode);
    // Shows a fault of the server (or a lost answer) with the usual caption.
    void showFault(int exceptionId, const QStringList& parameters, const QString& error);
    // A flat list with these headers whose columns fit their contents.
    QTreeWidget* makeList(const QString& name, const QStringList& headers);

    // An export window: asks for the file (proposed name, filter and suffix), writes the
    // template there and, when it links labels, stores them. True when the file was written.
    bool saveTemplate(const QString& proposedName, const QString& filter, const QString& suffix,
                      const std::function<QByteArray()>& content,
                      const std::optional<TemplateExport>& exported,
                      const TemplateExport::LabelLinks& links);
    // An export window's answer, or null after its fault was shown (a failed read also clears
    // its "Lade...").
    const TemplateCommands::Response* answerOf(const TCommResponse* response, const QString& error,
                                               int exceptionId, const QStringList& parameters);
    // Shows a new export through `fill`; a status other than "Lade..." stays.
    void refill(const std::function<void()>& fill);

    virtual void finished(std::unique_ptr<TCommResponse> response, const QString& error,
                          int exceptionId, const QStringList& parameters) = 0;

    QLabel* StatusLabel;
    QPushButton* ActionButton;
    TCommunicationThread* CommunicationThread1;

private:
    QString caption_;
};

}  // namespace plj::client::parameters
