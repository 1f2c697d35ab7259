#include "client/certdocs/TCertDocSetupForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/certdocs/CertDocError.h"
#include "client/certdocs/CertDocPaths.h"
#include "client/certdocs/MailMergeLink.h"
#include "client/certdocs/TCertDocEditor.h"
#include "client/platform/Prompter.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "core/GermanCollation.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/UiRetrievalPortType.h"

namespace plj::client {
namespace {

const bool registered = WindowRegistry::registerFactory(
    {roles::CertDocSetupForm, 100, [] { return std::make_unique<TCertDocSetupForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

const QString kCaption = QStringLiteral("Urkunde einrichten");
const QString kCreateCaption = QStringLiteral("Urkundenvorlage anlegen");
const QStringList kColumns = {QStringLiteral("Auswertung"), QStringLiteral("Typ"),
                              QStringLiteral("Ursprung"), QStringLiteral("Pfad")};

struct TCertDocRequest : TCommRequest {
    enum Kind { LoadPath, SavePath, RemovePath, LoadList } kind = LoadPath;
    int collectionId = 0;
    QString path;
    int currentEventId = 0;
};

struct TCertDocResponse : TCommResponse {
    TCertDocRequest::Kind kind = TCertDocRequest::LoadPath;
    int collectionId = 0;
    QString path;
    QList<CertDocRow> rows;  // built on the command thread, shown on the window's
};

QString errorCaption(TCertDocRequest::Kind kind) {
    switch (kind) {
        case TCertDocRequest::LoadPath:
            return QStringLiteral("Urkundenpfad laden");
        case TCertDocRequest::SavePath:
            return QStringLiteral("Urkundenpfad speichern");
        case TCertDocRequest::RemovePath:
            return QStringLiteral("Urkundenpfad entfernen");
        case TCertDocRequest::LoadList:
            break;
    }
    return QStringLiteral("Urkundenpfade laden");
}

// The folder the save dialog starts in next time.
QString& lastSaveFile() {
    static QString file;
    return file;
}

// Copies source to target atomically; copying a file onto itself leaves it as it is.
bool copyDocument(const QString& source, const QString& target) {
    const QFileInfo from(source);
    const QFileInfo to(target);
    if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath())
        return true;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    return out.open(QIODevice::WriteOnly) && out.write(in.readAll()) >= 0 && out.commit();
}

}  // namespace

TCertDocSetupForm::TCertDocSetupForm(QWidget* parent)
    : TDocSetupForm(parent),
      group_(new QGroupBox(this)),
      standardChoice_(new QRadioButton(QStringLiteral("aus Standardvorlage einrichten"), this)),
      existingChoice_(
          new QRadioButton(QStringLiteral("bestehende Urkunde als Vorlage verwenden"), this)),
      manualChoice_(new QRadioButton(QStringLiteral("manuell einrichten"), this)),
      list_(new QTreeView(this)),
      model_(new QStandardItemModel(this)),
      setUpButton_(new QPushButton(QStringLiteral("Einrichten"), this)),
      closeButton_(new QPushButton(QStringLiteral("Schließen"), this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::CertDocSetupForm.name());
    setWindowTitle(QStringLiteral("Urkunde für Wertung einrichten"));
    standardChoice_->setObjectName(QStringLiteral("StandardChoice"));
    existingChoice_->setObjectName(QStringLiteral("ExistingChoice"));
    manualChoice_->setObjectName(QStringLiteral("ManualChoice"));
    list_->setObjectName(QStringLiteral("ListView1"));
    setUpButton_->setObjectName(QStringLiteral("SetUpButton"));
    list_->setModel(model_);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->header()->setSectionsClickable(true);

    auto* hint = new QLabel(
        QStringLiteral("Die Urkunde ist ein Serienbrief-Dokument der Textverarbeitung. Seine "
                       "Datenquelle ist eine csv-Datei mit den Daten der Wertung, die beim "
                       "Drucken im Ordner des Dokuments angelegt wird."),
        this);
    hint->setWordWrap(true);
    auto* choices = new QVBoxLayout(group_);
    choices->addWidget(hint);
    choices->addWidget(standardChoice_);
    choices->addWidget(existingChoice_);
    choices->addWidget(list_, 1);
    choices->addWidget(manualChoice_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(setUpButton_);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group_, 1);
    layout->addLayout(buttons);
    resize(620, 420);

    connect(standardChoice_, &QRadioButton::clicked, this,
            [this] { choose(Choice::StandardTemplate); });
    connect(existingChoice_, &QRadioButton::clicked, this,
            [this] { choose(Choice::ExistingDocument); });
    connect(manualChoice_, &QRadioButton::clicked, this, [this] { choose(Choice::Manual); });
    connect(setUpButton_, &QPushButton::clicked, this, &TCertDocSetupForm::setUp);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::hide);
    connect(list_->header(), &QHeaderView::sectionClicked, this, &TCertDocSetupForm::sortByColumn);

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    CommunicationThread1->setCommandCallback(
        [](plj::ws::HttpTransport* httprio, const TCommRequest* request,
           std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
            const auto& req = static_cast<const TCertDocRequest&>(*request);
            auto* resp = new TCertDocResponse;
            response.reset(resp);
            resp->kind = req.kind;
            resp->collectionId = req.collectionId;
            resp->path = req.path;
            if (curThread == nullptr)
                return;
            TCompetitionUrlHolder& urls = TCompetitionUrlHolder::instance();
            switch (req.kind) {
                case TCertDocRequest::LoadPath:
                    resp->path =
                        plj::ws::GetDataRetrievalPortType(false, urls.getFullUrl(DRS), httprio)
                            ->getUiInfo(CertDocList::kPathKey, req.collectionId)
                            .Value;
                    break;
                case TCertDocRequest::SavePath:
                case TCertDocRequest::RemovePath:
                    plj::ws::GetCompetitionManagementPortType(false, urls.getFullUrl(CMS), httprio)
                        ->setUiInfo(CertDocList::kPathKey, req.path, req.collectionId, false);
                    break;
                case TCertDocRequest::LoadList: {
                    const auto all =
                        plj::ws::GetUiRetrievalPortType(false, urls.getFullUrl(UIR), httprio)
                            ->getAllCollections();
                    resp->rows = CertDocList::rowsOf(all, req.currentEventId, [](const QString& p) {
                        return QFileInfo(p).isFile();
                    });
                    CertDocList::sortInitial(resp->rows);
                    break;
                }
            }
        });
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });
}

TCertDocSetupForm::~TCertDocSetupForm() = default;

QString TCertDocSetupForm::standardTemplate() {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("Templates/Urkundenvorlage.docx"));
}

void TCertDocSetupForm::setCertStatusCallback(ICertDocSetup::StatusCallback callback) {
    certStatus_ = std::move(callback);
}

void TCertDocSetupForm::showCertDocSetup(const QString& evaluationName, int collectionId,
                                         bool isCup) {
    showDialog(evaluationName, collectionId, isCup);
}

void TCertDocSetupForm::loadCertDocPath(int collectionId) {
    getPath(collectionId);
}

void TCertDocSetupForm::report(int status, const QString& path) {
    notifyStatusChange(status, path, collectionId_, this);
    if (certStatus_)
        certStatus_(status, path);
}

void TCertDocSetupForm::showDialog(const QString& evaluationName, int collectionId, bool isCup) {
    evaluationName_ = evaluationName;
    collectionId_ = collectionId;
    isCup_ = isCup;
    const QString caption =
        QStringLiteral("Urkunde für Wertung \"%1\" einrichten").arg(evaluationName);
    setWindowTitle(caption);
    group_->setTitle(QStringLiteral("Neue ") + caption);
    rows_.clear();
    model_->clear();
    standardChoice_->setChecked(true);
    choose(Choice::StandardTemplate);
    setWindowModality(Qt::ApplicationModal);
    show();
    if (isCup_)
        ShowHint(QStringLiteral("NO_CUP_CERT_TEMPLATE"));
}

void TCertDocSetupForm::reloadData() {
    if (existingChoice_->isChecked())
        loadList();
}

void TCertDocSetupForm::choose(Choice choice) {
    switch (choice) {
        case Choice::StandardTemplate:
            standardChoice_->setChecked(true);
            setUpButton_->setEnabled(true);
            break;
        case Choice::ExistingDocument:
            existingChoice_->setChecked(true);
            setUpButton_->setEnabled(false);
            loadList();
            break;
        case Choice::Manual:
            manualChoice_->setChecked(true);
            setUpButton_->setEnabled(true);
            break;
    }
}

void TCertDocSetupForm::getPath(int collectionId) {
    auto request = std::make_unique<TCertDocRequest>();
    request->kind = TCertDocRequest::LoadPath;
    request->collectionId = collectionId;
    CommunicationThread1->AddRequest(std::move(request), tm_None);
}

void TCertDocSetupForm::SetPath(int collectionId, const QString& path) {
    report(SavingPath, path);
    auto request = std::make_unique<TCertDocRequest>();
    request->kind = TCertDocRequest::SavePath;
    request->collectionId = collectionId;
    request->path = path;
    CommunicationThread1->AddRequest(std::move(request), tm_None);
}

void TCertDocSetupForm::removeCertDocPath(int collectionId) {
    report(RemovingPath, QString());
    auto request = std::make_unique<TCertDocRequest>();
    request->kind = TCertDocRequest::RemovePath;
    request->collectionId = collectionId;
    CommunicationThread1->AddRequest(std::move(request), tm_None);
}

void TCertDocSetupForm::showSingleRow(const QString& text) {
    model_->clear();
    model_->setHorizontalHeaderLabels(kColumns);
    model_->appendRow(new QStandardItem(text));
}

void TCertDocSetupForm::loadList() {
    rows_.clear();
    showSingleRow(QStringLiteral("Lade Urkunden..."));
    list_->setEnabled(false);
    auto request = std::make_unique<TCertDocRequest>();
    request->kind = TCertDocRequest::LoadList;
    request->currentEventId = CurrentCompetition::instance().id();
    CommunicationThread1->AddRequest(std::move(request), tm_None);
}

void TCertDocSetupForm::fillList() {
    model_->clear();
    model_->setHorizontalHeaderLabels(kColumns);
    for (const CertDocRow& row : rows_) {
        QList<QStandardItem*> items;
        for (const QString& text : {row.name, row.type, row.origin, row.path})
            items.append(new QStandardItem(text));
        model_->appendRow(items);
    }
    for (int column = 0; column < kColumns.size(); ++column)
        list_->resizeColumnToContents(column);
}

void TCertDocSetupForm::sortByColumn(int column) {
    if (rows_.isEmpty() || column < 0 || column >= kColumns.size())
        return;
    sortDescending_ = column == sortColumn_ ? !sortDescending_ : false;
    sortColumn_ = column;
    auto text = [column](const CertDocRow& row) {
        switch (column) {
            case 0:
                return row.name;
            case 1:
                return row.type;
            case 2:
                return row.origin;
            default:
                return row.path;
        }
    };
    std::stable_sort(rows_.begin(), rows_.end(), [&](const CertDocRow& a, const CertDocRow& b) {
        const int c = GermanCollation::compare(text(a), text(b));
        return sortDescending_ ? c > 0 : c < 0;
    });
    initialOrder_ = false;
    fillList();
}

void TCertDocSetupForm::setUp() {
    if (standardChoice_->isChecked()) {
        const QString templatePath = standardTemplate();
        if (!QFileInfo::exists(templatePath)) {
            prompter().showMessage(
                this, QStringLiteral("Urkunden einrichten"),
                QStringLiteral("Standardvorlage konnte nicht unter \"%1\" gefunden werden.")
                    .arg(QDir::toNativeSeparators(templatePath)),
                Prompter::Kind::Error);
            return;
        }
        createFromTemplate(templatePath);
    } else if (existingChoice_->isChecked()) {
        const QModelIndex current = list_->currentIndex();
        if (!current.isValid() || current.row() >= rows_.size() ||
            !list_->selectionModel()->isRowSelected(current.row(), QModelIndex())) {
            prompter().showMessage(this, kCaption,
                                   QStringLiteral("Bitte Urkundenvorlage aus Liste wählen"),
                                   Prompter::Kind::Warning);
            return;
        }
        createFromTemplate(rows_[current.row()].path);
    } else {
        Prompter::FileRequest request;
        request.caption = QStringLiteral("Urkunde wählen");
        request.filter = QStringLiteral("Alle Dateien (*)");
        request.confirmOverwrite = false;
        const std::optional<QString> chosen = prompter().openFile(this, request);
        if (!chosen || !QFileInfo(*chosen).isFile())
            return;
        QString message;
        if (!touchFile(CertDocPaths::dataFile(*chosen, evaluationName_), &message)) {
            prompter().showMessage(this, QStringLiteral("Vorlage anlegen"), message,
                                   Prompter::Kind::Error);
            return;
        }
        SetPath(collectionId_, *chosen);
        hide();
    }
}

void TCertDocSetupForm::createFromTemplate(const QString& templatePath) {
    const QString extension = QStringLiteral(".") + QFileInfo(templatePath).suffix();
    Prompter::FileRequest request;
    request.caption = QStringLiteral("Urkunde speichern unter");
    const QString lastFolder = QFileInfo(lastSaveFile()).absolutePath();
    request.directory =
        !lastSaveFile().isEmpty() && QFileInfo(lastFolder).isDir() ? lastFolder : QString();
    request.fileName =
        CertDocPaths::proposedDocument(request.directory, evaluationName_, extension);
    request.filter = QStringLiteral("Dokument (*.docx);;Alle Dateien (*)");
    request.defaultSuffix = QFileInfo(templatePath).suffix();
    request.confirmOverwrite = true;
    const std::optional<QString> chosen = prompter().saveFile(this, request);
    if (!chosen)
        return;
    const QString document = *chosen;
    lastSaveFile() = document;
    const QString dataFile = CertDocPaths::dataFile(document, evaluationName_);
    QString message;
    if (!touchFile(dataFile, &message)) {
        prompter().showMessage(this, QStringLiteral("Vorlage anlegen"), message,
                               Prompter::Kind::Error);
        return;
    }
    dataFile_ = dataFile;
    const QStringList members = {MailMergeLink::kRelsMember, MailMergeLink::kSettingsMember};
    TCertDocEditor editor(templatePath, QFileInfo(document).absolutePath());
    editor.setEditCallback([dataFile](TCertDocEditor::Documents& documents) {
        return MailMergeLink::link(documents, dataFile);
    });
    if (editor.checkDoc(members, &MailMergeLink::test)) {
        try {
            if (editor.editXMLContent(document, members)) {
                SetPath(collectionId_, document);
                hide();
                return;
            }
            prompter().showMessage(
                this, kCreateCaption,
                QStringLiteral(
                    "Die Datenquelle konnte nicht mit der Urkundenvorlage verknüpft werden."),
                Prompter::Kind::Error);
        } catch (const CertDocError& e) {
            prompter().showMessage(
                this, kCreateCaption,
                QStringLiteral("Fehler beim Erstellen der Urkundenvorlage: ") + e.message(),
                Prompter::Kind::Error);
        }
        return;
    }
    prompter().showMessage(
        this, kCreateCaption,
        QStringLiteral("Das gewählte Dokument kann nicht automatisch mit der Datenquelle "
                       "verknüpft werden und muss manuell eingerichtet werden."),
        Prompter::Kind::Warning);
    if (!copyDocument(templatePath, document)) {
        prompter().showMessage(this, kCreateCaption,
                               QStringLiteral("Urkundenvorlage konnte nicht erstellt werden."),
                               Prompter::Kind::Error);
        return;
    }
    SetPath(collectionId_, document);
    hide();
}

void TCertDocSetupForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                                 int exceptionId, const QStringList& parameters) {
    const auto* answer = dynamic_cast<const TCertDocResponse*>(response.get());
    if (!error.isEmpty() || answer == nullptr) {
        const QString caption =
            answer == nullptr ? QStringLiteral("Kommunikationsfehler") : errorCaption(answer->kind);
        if (answer && answer->kind == TCertDocRequest::SavePath) {
            prompter().showMessage(
                this, errorCaption(answer->kind),
                QStringLiteral("Pfad zur Urkunde konnte nicht gespeichert werden. Verknüpfen Sie "
                               "Datei manuell oder versuchen Sie es erneut."),
                Prompter::Kind::Error);
            report(SavingFailed, answer->path);
        } else if (answer && answer->kind == TCertDocRequest::RemovePath) {
            report(RemovingFailed, QString());
        } else if (answer && answer->kind == TCertDocRequest::LoadList) {
            rows_.clear();
            model_->clear();
            list_->setEnabled(true);
        }
        AddException(exceptionId, parameters, error, caption, this);
        return;
    }
    switch (answer->kind) {
        case TCertDocRequest::LoadPath:
            report(PathLoaded, answer->path);
            break;
        case TCertDocRequest::SavePath:
            report(PathSaved, answer->path);
            break;
        case TCertDocRequest::RemovePath:
            report(PathRemoved, QString());
            break;
        case TCertDocRequest::LoadList:
            rows_ = answer->rows;
            initialOrder_ = true;
            sortColumn_ = -1;
            list_->setEnabled(true);
            if (rows_.isEmpty()) {
                showSingleRow(QStringLiteral("Keine bestehenden Urkunden gefunden"));
                break;
            }
            fillList();
            if (existingChoice_->isChecked())
                setUpButton_->setEnabled(true);
            break;
    }
}

}  // namespace plj::client
