/*
 * Runs the optional documentation page. collect fills the document list for the chosen type
 * through the template catalog while the box is ticked, and clears the type's documentation
 * otherwise. onActivatePage proposes a PDF path in the user's documents folder. NextButtonClick
 * hands the document file names and the target path to the shared context, or clears both when
 * nothing is to be created.
 */
#include "client/wizard/TDocuCreatePageInfo.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>

#include "client/platform/Prompter.h"
#include "client/shell/ShellServices.h"
#include "client/shell/TLanguageForm.h"
#include "client/templates/model/TCompetitionType.h"
#include "client/wizard/TCompSetupWizardModel.h"
#include "client/wizard/TDocuCreateTab.h"
#include "client/wizard/TWizardContext.h"

namespace plj::client::wizard {

TDocuCreatePageInfo::TDocuCreatePageInfo(TWizardContext& context)
    : TWizardPageInfo(context, QStringLiteral("Dokumentation erstellen")),
      tab_(new TDocuCreateTab) {
    TLanguageForm::replaceComponentLables(tab_);
    setWidget(tab_);
    closeQuestion_ = lossQuestion();
    // Toggling the box collects again before publishing, so the list and the type's documentation
    // always match the box.
    QObject::connect(tab_->CreateDocuCheckBox, &QCheckBox::toggled, tab_, [this] {
        collect();
        publish();
    });
    QObject::connect(tab_->DocuFileEdit, &QLineEdit::textChanged, tab_, [this] { publish(); });
    QObject::connect(tab_->ChooseFileButton, &QPushButton::clicked, tab_, [this] { chooseFile(); });
}

QString TDocuCreatePageInfo::proposedFileName(const QString& eventName) {
    QString name = eventName.trimmed();
    // Characters not allowed in Windows file names become underscores. For example, "Sportfest
    // 3/4" gives "Sportfest 3_4_Disziplinbeschreibungen.pdf".
    for (const QChar c : {u'/', u'\\', u':', u'*', u'?', u'"', u'<', u'>', u'|'})
        name.replace(c, u'_');
    return name + QStringLiteral("_Disziplinbeschreibungen.pdf");
}

void TDocuCreatePageInfo::onActivatePage() {
    // Only an empty field gets the proposal. A path entered earlier, by the user or by a previous
    // visit, is kept even if the event name has changed since.
    if (tab_->DocuFileEdit->text().isEmpty()) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        tab_->DocuFileEdit->setText(
            QDir(folder).filePath(proposedFileName(context_.settings.name)));
    }
    collect();
}

void TDocuCreatePageInfo::collect() {
    // The list is cleared first, so it never shows documents from an earlier state.
    tab_->DocumentListView->clear();
    templates::TCompetitionType* type = context_.model.chosenType();
    if (type == nullptr)
        return;
    if (!tab_->CreateDocuCheckBox->isChecked()) {
        // With the box unticked, the type's collected documentation is emptied as well, so no
        // stale names remain on the type.
        type->documentation().clear();
        return;
    }
    const QString wait = QStringLiteral("Aktualisiere Veranstaltungsdokumentation...");
    Showwaitdialog(wait);
    context_.model.catalog().collectDocumentation(*type);
    CloseWaitdialog(wait);
    tab_->DocumentListView->addItems(type->documentation().names());
}

void TDocuCreatePageInfo::chooseFile() {
    Prompter::FileRequest request;
    request.caption = QStringLiteral("Dokumentation speichern unter");
    const QFileInfo current(tab_->DocuFileEdit->text());
    // The dialog opens in the folder of the current path, with its file name filled in.
    request.directory = current.absolutePath();
    request.fileName = current.fileName();
    request.filter = QStringLiteral("PDF-Dateien (*.pdf)");
    request.defaultSuffix = QStringLiteral("pdf");
    if (const std::optional<QString> file = prompter().saveFile(context_.window, request))
        tab_->DocuFileEdit->setText(*file);
}

QStringList TDocuCreatePageInfo::inputErrors() const {
    // The path is checked only while the box is ticked.
    if (!tab_->CreateDocuCheckBox->isChecked())
        return {};
    const QString file = tab_->DocuFileEdit->text().trimmed();
    const QFileInfo info(file);
    // Empty text, a folder, or a path whose folder does not exist are rejected; the file itself
    // does not have to exist.
    if (file.isEmpty() || info.isDir() || !info.absoluteDir().exists()) {
        return {QStringLiteral(
            "Bitte wählen sie einen gültigen Speicherort für die zu generierende Dokumentation.")};
    }
    return {};
}

TWizardPageInfo::TNext TDocuCreatePageInfo::NextButtonClick() {
    // collect runs again, so the names handed over come from a fresh collection rather than the
    // one made on activation.
    collect();
    templates::TCompetitionType* type = context_.model.chosenType();
    if (tab_->CreateDocuCheckBox->isChecked() && type != nullptr) {
        context_.documentation = type->documentation().fileNames();
        context_.documentationFile = tab_->DocuFileEdit->text().trimmed();
    } else {
        context_.documentation.clear();
        context_.documentationFile.clear();
    }
    return TNext::Advance;
}

}  // namespace plj::client::wizard
