#include "client/parameters/TLoadDiscTemplateForm.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/parameters/TemplateImportOutcome.h"
#include "client/platform/Prompter.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/IDisciplinForm.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/templates/expressions/TemplateErrors.h"
#include "client/templates/files/TTemplateFile.h"

namespace plj::client::parameters {

namespace {

const QString kCaption = QStringLiteral("Disziplinvorlage importieren");

const bool registered = WindowRegistry::registerFactory(
    {roles::LoadDiscTemplateForm, 100, [] { return std::make_unique<TLoadDiscTemplateForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

void addNodes(QTreeWidget* view, const templates::TExportAggregatorTreeNodeType& node, int depth) {
    for (const auto& child : node.OutputConnections) {
        QStringList parameters;
        if (child.AggregatorInfo) {
            for (const QString& p : child.AggregatorInfo->Parameters)
                parameters << p;
        }
        new QTreeWidgetItem(
            view,
            {QString(depth * 4, u' ') + child.name,
             child.AggregatorInfo ? QString::number(child.AggregatorInfo->TemplateID) : QString(),
             parameters.join(QStringLiteral("; "))});
        addNodes(view, child, depth + 1);
    }
}

}  // namespace

TLoadDiscTemplateForm::TLoadDiscTemplateForm(QWidget* parent)
    : TPLJForm(parent),
      FileLabel(new QLabel(QStringLiteral("-"), this)),
      FileButton(new QPushButton(QStringLiteral("Datei wählen..."), this)),
      NameEdit(new QLineEdit(this)),
      AgeClassBox(new QComboBox(this)),
      ListView1(new QTreeWidget(this)),
      StatusLabel(new QLabel(this)),
      ImportButton(new QPushButton(QStringLiteral("Importieren"), this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::LoadDiscTemplateForm.name());
    setWindowTitle(kCaption);
    checkDirtyDataOnClose = false;
    FileLabel->setObjectName(QStringLiteral("FileLabel"));
    FileButton->setObjectName(QStringLiteral("FileButton"));
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    AgeClassBox->setObjectName(QStringLiteral("AgeClassBox"));
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({QStringLiteral("Ergebnis-Aggregator"),
                                QStringLiteral("Aggregator-Typ"), QStringLiteral("Parameter")});
    ListView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setWordWrap(true);
    ImportButton->setObjectName(QStringLiteral("ImportButton"));
    ImportButton->setEnabled(false);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(FileLabel, 1);
    fileRow->addWidget(FileButton);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Datei:"), fileRow);
    form->addRow(QStringLiteral("Disziplinname:"), NameEdit);
    form->addRow(QStringLiteral("%lcAgeClass%:"), AgeClassBox);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(StatusLabel, 1);
    buttons->addWidget(ImportButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);
    resize(520, 400);
    connect(FileButton, &QPushButton::clicked, this, [this] { chooseFile(); });
    connect(ImportButton, &QPushButton::clicked, this, [this] { importTemplate(); });

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    CommunicationThread1->setCommandCallback(&TemplateCommands::execute);
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });
}

void TLoadDiscTemplateForm::formShown() {
    reloadFormData(false);
}

void TLoadDiscTemplateForm::reloadData() {
    const int event = getCompetitionId(false);
    if (event <= 0)
        return;
    auto request = std::make_unique<TemplateCommands::Request>();
    request->kind = TemplateCommands::Kind::Choices;
    request->eventId = event;
    CommunicationThread1->AddRequest(std::move(request), tm_readonly);
}

void TLoadDiscTemplateForm::unload() {
    AgeClassBox->clear();
    StatusLabel->clear();
}

void TLoadDiscTemplateForm::chooseFile() {
    Prompter::FileRequest request;
    request.caption = kCaption;
    request.filter = QStringLiteral("Disziplinvorlagen (*.pdt)");
    request.confirmOverwrite = false;
    if (const std::optional<QString> file = prompter().openFile(this, request))
        loadFile(*file);
}

bool TLoadDiscTemplateForm::loadFile(const QString& fileName) {
    content_.reset();
    fileName_.clear();
    ListView1->clear();
    NameEdit->clear();
    FileLabel->setText(QStringLiteral("-"));
    ImportButton->setEnabled(false);
    StatusLabel->clear();
    try {
        content_ = templates::TTemplateFile::readDisciplineTemplate(
            templates::TTemplateFile::readAll(fileName));
    } catch (const templates::ETemplateError& e) {
        prompter().showMessage(this, kCaption, TemplateCommands::unreadable(fileName, e.message()),
                               Prompter::Kind::Error);
        return false;
    }
    fileName_ = fileName;
    FileLabel->setText(QDir::toNativeSeparators(fileName));
    NameEdit->setText(content_->DisciplinInfo->Name);
    if (content_->OutputConnections)
        addNodes(ListView1, *content_->OutputConnections, 0);
    ImportButton->setEnabled(true);
    return true;
}

void TLoadDiscTemplateForm::importTemplate() {
    if (!content_)
        return;
    const QString name = NameEdit->text().trimmed();
    if (name.isEmpty()) {
        prompter().showMessage(this, kCaption,
                               QStringLiteral("Bitte einen Disziplinnamen angeben."),
                               Prompter::Kind::Warning);
        return;
    }
    auto request = std::make_unique<TemplateCommands::Request>();
    request->kind = TemplateCommands::Kind::ImportDiscipline;
    request->eventId = getCompetitionId(false);
    request->fileName = fileName_;
    request->discipline = *content_;
    request->discipline.DisciplinInfo->Name = name;
    request->ageClassId = AgeClassBox->currentData().toInt();
    if (request->ageClassId != 0)
        request->ageClassName = AgeClassBox->currentText();
    ImportButton->setEnabled(false);
    StatusLabel->setText(QStringLiteral("Importiere..."));
    CommunicationThread1->AddRequest(std::move(request), tm_readwrite);
}

void TLoadDiscTemplateForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                                     int exceptionId, const QStringList& parameters) {
    auto* answer = dynamic_cast<TemplateCommands::Response*>(response.get());
    if (answer == nullptr) {
        AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
        return;
    }
    if (answer->request.kind == TemplateCommands::Kind::Choices) {
        if (!error.isEmpty()) {
            AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"),
                         this);
            return;
        }
        const int kept = AgeClassBox->currentData().toInt();
        AgeClassBox->clear();
        AgeClassBox->addItem(QStringLiteral("(keine)"), 0);
        for (const auto& [id, className] : answer->ageClasses)
            AgeClassBox->addItem(className, id);
        AgeClassBox->setCurrentIndex(std::max(0, AgeClassBox->findData(kept)));
        return;
    }
    ImportButton->setEnabled(content_.has_value());
    StatusLabel->clear();
    if (!error.isEmpty()) {
        if (!answer->templateError.isEmpty() || exceptionId == 143) {
            prompter().showMessage(this, kCaption,
                                   TemplateCommands::importFailure(
                                       answer->request.kind, answer->request.fileName,
                                       answer->templateError, exceptionId, parameters, error),
                                   Prompter::Kind::Error);
        } else {
            AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"),
                         this);
        }
        return;
    }
    imported_ = answer->created.disciplineId;
    StatusLabel->setText(QStringLiteral("Die Disziplin \"%1\" wurde angelegt.")
                             .arg(answer->request.discipline.DisciplinInfo->Name));
    for (const ws::MixedAgeClassesWarningType& w : answer->created.warnings)
        handleMixedAgeClassWarnings(w, this);
    if (!answer->replaced.empty()) {
        prompter().showMessage(this, kCaption, replacedParametersText(answer->replaced),
                               Prompter::Kind::Warning);
    }
    WindowRegistry& windows = WindowRegistry::instance();
    if (auto* disciplines = windows.as<IDisciplinForm>(roles::DisciplinForm))
        disciplines->reloadDisciplinForms(true);
    windows.reloadIfVisible(roles::GlobalParameterForm, true);
}

}  // namespace plj::client::parameters
