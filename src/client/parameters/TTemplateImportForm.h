#pragma once

#include "client/parameters/TTemplateFileForm.h"

class QFormLayout;
class QLineEdit;

namespace plj::client::parameters {

// The two import windows: a template file is chosen and read, named, and made in the open event
// in one transaction; the event's choices (age classes, disciplines) come from the server.
class TTemplateImportForm : public TTemplateFileForm {
    Q_OBJECT
public:
    void reloadData() override;

    // Asks for a file, then reads it.
    void chooseFile();
    // Reads the file; false (after the message naming it) when it is no template of this kind.
    bool loadFile(const QString& fileName);
    // Sends the import of the file read.
    void importTemplate();

    QLineEdit* nameEdit() const { return NameEdit; }
    QPushButton* importButton() const { return actionButton(); }

protected:
    struct Texts {
        QString caption;
        QString filter;       // of the file dialog
        QString nameLabel;    // before the name field
        QString missingName;  // the message when the name is empty
    };
    TTemplateImportForm(WindowRole role, const Texts& texts, QWidget* parent);

    void formShown() override;
    // The file and name rows; the window adds rows of its own.
    QFormLayout* fileAndNameRows();
    const QString& fileName() const { return fileName_; }

    // Forgets the template read before (and what shows it).
    virtual void clearContent() = 0;
    // Reads the file's bytes as a template; throws templates::ETemplateError.
    virtual void readContent(const QByteArray& bytes) = 0;
    virtual bool hasContent() const = 0;
    // Shows the template just read from the file.
    virtual void showContent(const QString& fileName) = 0;
    // Fills the import call for the template under this name.
    virtual void fillImport(TemplateCommands::Request& request, const QString& name) const = 0;
    // The event's choices arrived.
    virtual void showChoices(const TemplateCommands::Response& answer) = 0;
    // The import succeeded: the status text.
    virtual QString imported(const TemplateCommands::Response& answer) = 0;

private:
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters) override;

    QLabel* FileLabel;
    QPushButton* FileButton;
    QLineEdit* NameEdit;
    Texts texts_;
    QString fileName_;
};

}  // namespace plj::client::parameters
