#include "client/parameters/TLoadResultsTemplateForm.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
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

const QString kCaption = QStringLiteral("Gesamtwertungsvorlage importieren");

const bool registered =
    WindowRegistry::registerFactory({roles::LoadResultsTemplateForm, 100,
                                     [] { return std::make_unique<TLoadResultsTemplateForm>(); },
                                     WindowRegistry::Stage::AtStart, true, std::nullopt});

}  // namespace

TLoadResultsTemplateForm::TLoadResultsTemplateForm(QWidget* parent)
    : TPLJForm(parent),
      FileLabel(new QLabel(QStringLiteral("-"), this)),
      FileButton(new QPushButton(QStringLiteral("Datei wählen..."), this)),
      NameEdit(new QLineEdit(this)),
      ListView1(new QTreeWidget(this)),
      StatusLabel(new QLabel(this)),
      ImportButton(new QPushButton(QStringLiteral("Importieren"), this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::LoadResultsTemplateForm.name());
    setWindowTitle(kCaption);
    checkDirtyDataOnClose = false;
    FileLabel->setObjectName(QStringLiteral("FileLabel"));
    FileButton->setObjectName(QStringLiteral("FileButton"));
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({QStringLiteral("Disziplin"), QStringLiteral("ID")});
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
    form->addRow(QStringLiteral("Name der Gesamtwertung:"), NameEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(StatusLabel, 1);
    buttons->addWidget(ImportButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Disziplinen der Gesamtwertung:"), this));
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);
    resize(480, 420);
    connect(FileButton, &QPushButton::clicked, this, [this] { chooseFile(); });
    connect(ImportButton, &QPushButton::clicked, this, [this] { importTemplate(); });

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    CommunicationThread1->setCommandCallback(&TemplateCommands::execute);
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });
}

void TLoadResultsTemplateForm::formShown() {
    reloadFormData(false);
}

void TLoadResultsTemplateForm::reloadData() {
    const int event = getCompetitionId(false);
    if (event <= 0)
        return;
    auto request = std::make_unique<TemplateCommands::Request>();
    request->kind = TemplateCommands::Kind::Choices;
    request->eventId = event;
    CommunicationThread1->AddRequest(std::move(request), tm_readonly);
}

void TLoadResultsTemplateForm::unload() {
    ListView1->clear();
    StatusLabel->clear();
}

std::vector<int> TLoadResultsTemplateForm::chosenDisciplines() const {
    std::vector<int> out;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ListView1->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            out.push_back(item->data(0, Qt::UserRole).toInt());
    }
    return out;
}

void TLoadResultsTemplateForm::chooseFile() {
    Prompter::FileRequest request;
    request.caption = kCaption;
    request.filter = QStringLiteral("Gesamtwertungsvorlagen (*.prt)");
    request.confirmOverwrite = false;
    if (const std::optional<QString> file = prompter().openFile(this, request))
        loadFile(*file);
}

bool TLoadResultsTemplateForm::loadFile(const QString& fileName) {
    content_.reset();
    fileName_.clear();
    FileLabel->setText(QStringLiteral("-"));
    ImportButton->setEnabled(false);
    StatusLabel->clear();
    try {
        content_ = templates::TTemplateFile::readResultsTemplate(
            templates::TTemplateFile::readAll(fileName));
    } catch (const templates::ETemplateError& e) {
        prompter().showMessage(this, kCaption, TemplateCommands::unreadable(fileName, e.message()),
                               Prompter::Kind::Error);
        return false;
    }
    fileName_ = fileName;
    FileLabel->setText(QDir::toNativeSeparators(fileName));
    NameEdit->setText(QFileInfo(fileName).completeBaseName());
    ImportButton->setEnabled(true);
    return true;
}

void TLoadResultsTemplateForm::importTemplate() {
    if (!content_)
        return;
    const QString name = NameEdit->text().trimmed();
    if (name.isEmpty()) {
        prompter().showMessage(this, kCaption,
                               QStringLiteral("Bitte einen Namen für die Gesamtwertung angeben."),
                               Prompter::Kind::Warning);
        return;
    }
    auto request = std::make_unique<TemplateCommands::Request>();
    request->kind = TemplateCommands::Kind::ImportResults;
    request->eventId = getCompetitionId(false);
    request->fileName = fileName_;
    request->results = *content_;
    request->name = name;
    request->disciplineIds = chosenDisciplines();
    ImportButton->setEnabled(false);
    StatusLabel->setText(QStringLiteral("Importiere..."));
    CommunicationThread1->AddRequest(std::move(request), tm_readwrite);
}

void TLoadResultsTemplateForm::finished(std::unique_ptr<TCommResponse> response,
                                        const QString& error, int exceptionId,
                                        const QStringList& parameters) {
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
        // Ticks survive a reload; new disciplines come ticked.
        QSet<int> known;
        QSet<int> unticked;
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = ListView1->topLevelItem(i);
            known.insert(item->data(0, Qt::UserRole).toInt());
            if (item->checkState(0) != Qt::Checked)
                unticked.insert(item->data(0, Qt::UserRole).toInt());
        }
        ListView1->clear();
        for (const auto& [id, disciplineName] : answer->disciplines) {
            auto* item = new QTreeWidgetItem(ListView1, {disciplineName, QString::number(id)});
            item->setData(0, Qt::UserRole, id);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, unticked.contains(id) ? Qt::Unchecked : Qt::Checked);
        }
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
    imported_.clear();
    for (const templates::TCreatedAggregator& a : answer->created.aggregators)
        imported_.push_back(a.id);
    StatusLabel->setText(
        QStringLiteral("Die Gesamtwertung \"%1\" wurde angelegt.").arg(answer->request.name));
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
