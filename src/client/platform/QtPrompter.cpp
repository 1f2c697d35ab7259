/*
 * Shows the Prompter's requests as the toolkit's modal dialogs. Each public method builds its
 * dialog through a make factory, runs it with exec() and maps the result back to Prompter values.
 * Message box buttons come from answersOf and are relabelled in German. closedAnswer decides both
 * the escape button and the fallback answer. saveFile asks about overwriting through prompter()
 * rather than the dialog, so an installed test Prompter answers that question too.
 */
#include "client/platform/QtPrompter.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace plj::client {

namespace {

// Button texts shared by the message boxes, the input dialog and the file dialogs.
const QString kYes = QStringLiteral("Ja");
const QString kNo = QStringLiteral("Nein");
const QString kCancel = QStringLiteral("Abbrechen");
const QString kOk = QStringLiteral("OK");

// Maps each Answer to the standard button that stands for it in a QMessageBox; ask() uses the same
// map backwards to read the click.
QMessageBox::StandardButton standardButton(Prompter::Answer answer) {
    switch (answer) {
        case Prompter::Answer::Yes:
            return QMessageBox::Yes;
        case Prompter::Answer::No:
            return QMessageBox::No;
        case Prompter::Answer::Cancel:
            return QMessageBox::Cancel;
        case Prompter::Answer::Ok:
            return QMessageBox::Ok;
    }
    // Reached only for a value outside the enum; NoButton matches no added button.
    return QMessageBox::NoButton;
}

// The buttons in the order they are added to the box, which is also the order ask() searches them
// in.
QList<Prompter::Answer> answersOf(Prompter::Buttons buttons) {
    switch (buttons) {
        case Prompter::Buttons::Ok:
            return {Prompter::Answer::Ok};
        case Prompter::Buttons::OkCancel:
            return {Prompter::Answer::Ok, Prompter::Answer::Cancel};
        case Prompter::Buttons::YesNo:
            return {Prompter::Answer::Yes, Prompter::Answer::No};
        case Prompter::Buttons::YesNoCancel:
            return {Prompter::Answer::Yes, Prompter::Answer::No, Prompter::Answer::Cancel};
    }
    return {};
}

QString textOf(Prompter::Answer answer) {
    switch (answer) {
        case Prompter::Answer::Yes:
            return kYes;
        case Prompter::Answer::No:
            return kNo;
        case Prompter::Answer::Cancel:
            return kCancel;
        case Prompter::Answer::Ok:
            return kOk;
    }
    return {};
}

// The answer of a box closed without a button (Esc, the window's close button).
Prompter::Answer closedAnswer(Prompter::Buttons buttons) {
    // YesNo gives No, OkCancel and YesNoCancel give Cancel, and Ok gives Ok.
    const QList<Prompter::Answer> answers = answersOf(buttons);
    if (answers.contains(Prompter::Answer::Cancel)) {
        return Prompter::Answer::Cancel;
    }
    if (answers.contains(Prompter::Answer::No)) {
        return Prompter::Answer::No;
    }
    return Prompter::Answer::Ok;
}

// Error maps to Critical, the toolkit's icon for errors.
QMessageBox::Icon iconOf(Prompter::Kind kind) {
    switch (kind) {
        case Prompter::Kind::Information:
            return QMessageBox::Information;
        case Prompter::Kind::Warning:
            return QMessageBox::Warning;
        case Prompter::Kind::Error:
            return QMessageBox::Critical;
        case Prompter::Kind::Question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

std::unique_ptr<QMessageBox> QtPrompter::makeMessageBox(QWidget* parent, const Question& question) {
    // The unique_ptr deletes the box when the caller is done; deleting a child widget also
    // detaches it from parent.
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(question.caption);
    box->setText(question.text);
    box->setIcon(iconOf(question.kind));
    const QList<Answer> answers = answersOf(question.buttons);
    for (const Answer answer : answers) {
        // A standard button keeps its role and its mapping back in ask(); only its text is
        // replaced.
        QAbstractButton* button = box->addButton(standardButton(answer));
        button->setText(textOf(answer));
    }
    // A default answer that is not among the buttons is ignored, leaving the toolkit's choice.
    if (question.defaultAnswer && answers.contains(*question.defaultAnswer)) {
        box->setDefaultButton(standardButton(*question.defaultAnswer));
    }
    // Esc presses the button closedAnswer names, so Esc follows the closed-box rule; for YesNo,
    // for example, Esc presses No.
    box->setEscapeButton(box->button(standardButton(closedAnswer(question.buttons))));
    return box;
}

Prompter::Answer QtPrompter::ask(QWidget* parent, const Question& question) {
    const std::unique_ptr<QMessageBox> box = makeMessageBox(parent, question);
    box->exec();
    // A click that maps to none of the box's answers falls through the loop.
    const QMessageBox::StandardButton clicked = box->standardButton(box->clickedButton());
    for (const Answer answer : answersOf(question.buttons)) {
        if (standardButton(answer) == clicked) {
            return answer;
        }
    }
    // Reached when the clicked button matched no answer.
    return closedAnswer(question.buttons);
}

std::unique_ptr<QInputDialog> QtPrompter::makeInputDialog(QWidget* parent, const QString& caption,
                                                          const QString& prompt,
                                                          const QString& value) {
    auto dialog = std::make_unique<QInputDialog>(parent);
    // Single-line text mode, with value preset as the text to edit.
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setWindowTitle(caption);
    dialog->setLabelText(prompt);
    dialog->setTextValue(value);
    dialog->setOkButtonText(kOk);
    dialog->setCancelButtonText(kCancel);
    return dialog;
}

std::optional<QString> QtPrompter::inputText(QWidget* parent, const QString& caption,
                                             const QString& prompt, const QString& value) {
    const std::unique_ptr<QInputDialog> dialog = makeInputDialog(parent, caption, prompt, value);
    // Cancel, Esc or closing gives nullopt; an accepted empty field is returned as an empty
    // string.
    if (dialog->exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog->textValue();
}

std::unique_ptr<QFileDialog> QtPrompter::makeFileDialog(QWidget* parent, const FileRequest& request,
                                                        bool save) {
    // Caption, start folder and filter go in through the constructor.
    auto dialog =
        std::make_unique<QFileDialog>(parent, request.caption, request.directory, request.filter);
    // The toolkit's own dialog, so that every text is German and tests see the same dialog
    // on every desktop.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    // Overwriting is confirmed through the Prompter, in German.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    // Save mode accepts names that do not exist yet; open mode accepts only existing files.
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // An empty suffix adds nothing to typed names.
    dialog->setDefaultSuffix(request.defaultSuffix);
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog->setLabelText(QFileDialog::Accept,
                         save ? QStringLiteral("Speichern") : QStringLiteral("Öffnen"));
    dialog->setLabelText(QFileDialog::Reject, kCancel);
    // Proposes the name in save mode or preselects the file in open mode.
    if (!request.fileName.isEmpty()) {
        dialog->selectFile(request.fileName);
    }
    return dialog;
}

std::optional<QString> QtPrompter::openFile(QWidget* parent, const FileRequest& request) {
    const std::unique_ptr<QFileDialog> dialog = makeFileDialog(parent, request, false);
    // An accepted dialog without a selection counts as cancelled.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog->selectedFiles().constFirst();
}

std::optional<QString> QtPrompter::saveFile(QWidget* parent, const FileRequest& request) {
    const std::unique_ptr<QFileDialog> dialog = makeFileDialog(parent, request, true);
    // The same dialog object is shown again whenever the user declines to replace an existing
    // file.
    while (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
        const QString file = dialog->selectedFiles().constFirst();
        // With confirmOverwrite off, or for a name that does not exist, the file is returned
        // without a question.
        if (!request.confirmOverwrite || !QFileInfo::exists(file)) {
            return file;
        }
        // \r\n breaks the line, and the path is shown with the platform's separators.
        const QString text =
            QStringLiteral("%1 existiert bereits.\r\nMöchten Sie die Datei ersetzen?")
                .arg(QDir::toNativeSeparators(file));
        // The file dialog is the parent, so the question sits over it, and a test Prompter can
        // answer it; No loops back to the dialog.
        if (prompter().askYesNo(dialog.get(), request.caption, text)) {
            return file;
        }
    }
    // Reached on cancel, whether at the first showing or after declining a replacement.
    return std::nullopt;
}

std::optional<QString> QtPrompter::chooseDirectory(QWidget* parent, const QString& caption,
                                                   const QString& directory) {
    // A bare request with no filter, name or suffix; overwrite confirmation plays no part in open
    // mode.
    FileRequest request;
    request.caption = caption;
    request.directory = directory;
    const std::unique_ptr<QFileDialog> dialog = makeFileDialog(parent, request, false);
    // Turns the open-mode dialog into a folder chooser and relabels its accept button over what
    // makeFileDialog set.
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    dialog->setLabelText(QFileDialog::Accept, QStringLiteral("Auswählen"));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog->selectedFiles().constFirst();
}

}  // namespace plj::client
