/*
 * Provides the machinery shared by the template windows. The constructor builds a status label and
 * a disabled action button, and wires the command thread so that every request runs in
 * TemplateCommands::execute and every answer reaches the subclass's finished. Export subclasses
 * call saveTemplate to write a file and, when labels are linked, queue a StoreLabels request on
 * that same thread. answerOf then sorts that answer or shows its fault. refill rebuilds a
 * subclass's views without losing a status message other than the loading text.
 */
#include "client/parameters/TTemplateFileForm.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "client/platform/Prompter.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/ShellServices.h"
#include "client/templates/expressions/TemplateErrors.h"
#include "client/templates/files/TTemplateFile.h"

namespace plj::client::parameters {

TTemplateFileForm::TTemplateFileForm(WindowRole role, const QString& caption,
                                     const QString& buttonText, const QString& buttonName,
                                     QWidget* parent)
    : TPLJForm(parent),
      StatusLabel(new QLabel(this)),
      ActionButton(new QPushButton(buttonText, this)),
      CommunicationThread1(new TCommunicationThread(this)),
      caption_(caption) {
    setObjectName(role.name());
    setWindowTitle(caption);
    checkDirtyDataOnClose = false;
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setWordWrap(true);
    ActionButton->setObjectName(buttonName);
    // The button stays disabled until a subclass has something to act on. The import form, for
    // example, enables it only after a file was read.
    ActionButton->setEnabled(false);

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    // The callback drops the trailing quint32 and forwards the rest to the pure virtual finished.
    // Each subclass therefore decides alone how to read answers of every request kind it sent.
    CommunicationThread1->setCommandCallback(&TemplateCommands::execute);
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });
}

QHBoxLayout* TTemplateFileForm::statusRow() {
    auto* row = new QHBoxLayout;
    // The caller's layout takes ownership of the returned row. The label gets stretch 1, so the
    // button keeps its natural width at the right.
    row->addWidget(StatusLabel, 1);
    row->addWidget(ActionButton);
    return row;
}

void TTemplateFileForm::send(std::unique_ptr<TemplateCommands::Request> request,
                             TTransactionMode mode) {
    // Reads of choices are sent as tm_readonly. Imports and label stores are sent as tm_readwrite.
    CommunicationThread1->AddRequest(std::move(request), mode);
}

void TTemplateFileForm::showFault(int exceptionId, const QStringList& parameters,
                                  const QString& error) {
    AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
}

QTreeWidget* TTemplateFileForm::makeList(const QString& name, const QStringList& headers) {
    auto* view = new QTreeWidget(this);
    view->setObjectName(name);
    view->setRootIsDecorated(false);
    view->setHeaderLabels(headers);
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return view;
}

bool TTemplateFileForm::saveTemplate(const QString& proposedName, const QString& filter,
                                     const QString& suffix,
                                     const std::function<QByteArray()>& content,
                                     const std::optional<TemplateExport>& exported,
                                     const TemplateExport::LabelLinks& links) {
    Prompter::FileRequest file;
    file.caption = caption_;
    file.fileName = proposedName;
    file.filter = filter;
    file.defaultSuffix = suffix;
    // A cancelled dialog yields no path. Nothing is written, the status is untouched and false is
    // returned.
    const std::optional<QString> target = prompter().saveFile(this, file);
    if (!target)
        return false;
    try {
        // content is called only once a target was chosen, so a cancelled dialog never serializes
        // the template. A template error while writing becomes an error message and a false
        // result.
        templates::TTemplateFile::write(*target, content());
    } catch (const templates::ETemplateError& e) {
        prompter().showMessage(this, caption_, e.message(), Prompter::Kind::Error);
        return false;
    }
    StatusLabel->setText(
        QStringLiteral("Gespeichert unter \"%1\".").arg(QDir::toNativeSeparators(*target)));
    // Labels are stored only when at least one is offered or taken. The answer arrives later in
    // finished, after true was returned. A failure there is shown as a fault but does not remove
    // the written file.
    if (!links.offered.isEmpty() || !links.taken.isEmpty()) {
        auto request = std::make_unique<TemplateCommands::Request>();
        request->kind = TemplateCommands::Kind::StoreLabels;
        request->eventId = getCompetitionId(false);
        request->exported = exported;
        request->links = links;
        send(std::move(request), tm_readwrite);
    }
    return true;
}

const TemplateCommands::Response* TTemplateFileForm::answerOf(const TCommResponse* response,
                                                              const QString& error, int exceptionId,
                                                              const QStringList& parameters) {
    // A response of another type, such as a lost answer, counts as a failure just like a non-empty
    // error. Success needs both the right type and no error.
    const auto* answer = dynamic_cast<const TemplateCommands::Response*>(response);
    if (error.isEmpty() && answer != nullptr)
        return answer;
    // A failed read clears the loading status. A failed StoreLabels keeps "Gespeichert unter ..."
    // because the file itself was written.
    if (answer != nullptr && answer->request.kind != TemplateCommands::Kind::StoreLabels)
        StatusLabel->clear();
    showFault(exceptionId, parameters, error);
    return nullptr;
}

void TTemplateFileForm::refill(const std::function<void()>& fill) {
    const QString status = StatusLabel->text();
    fill();
    // The comparison is exact. A status of "Lade..." becomes empty after fill, while "Gespeichert
    // unter ..." survives the reload unchanged.
    StatusLabel->setText(status == QLatin1String("Lade...") ? QString() : status);
}

}  // namespace plj::client::parameters
