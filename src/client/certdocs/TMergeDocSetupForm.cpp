/*
 * The set-up window shared by all document kinds. The user picks a standard template, an existing
 * document from a list, or a file chosen by hand. setUp turns the choice into a document on disk
 * through createFromTemplate and stores its path with SetPath. Every server request (load, save or
 * remove a path, load the list) is queued on CommunicationThread1 as a TDocSetupRequest. The
 * command callback fills a TDocSetupResponse, and finished handles it, reporting statuses through
 * report. rows_ holds the list's data and is the source both for the view model and for the
 * document chosen in the list.
 */
#include "client/certdocs/TMergeDocSetupForm.h"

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
#include <map>

#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/certdocs/CertDocError.h"
#include "client/certdocs/CertDocList.h"
#include "client/certdocs/MailMergeLink.h"
#include "client/certdocs/TCertDocEditor.h"
#include "client/platform/DataFolder.h"
#include "client/platform/Prompter.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/ShellServices.h"
#include "core/GermanCollation.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/UiRetrievalPortType.h"

namespace plj::client {
namespace {

// Which fields matter depends on kind: ownerId for the path requests, path and type only for
// SavePath, and currentEventId only for LoadList.
struct TDocSetupRequest : TCommRequest {
    enum Kind { LoadPath, SavePath, RemovePath, LoadList } kind = LoadPath;
    int ownerId = 0;
    QString path;
    QString type;
    int currentEventId = 0;
};

// Echoes the request's kind, owner, path and type, so finished knows what an answer or an error
// belongs to. rows is filled only for LoadList.
struct TDocSetupResponse : TCommResponse {
    TDocSetupRequest::Kind kind = TDocSetupRequest::LoadPath;
    int ownerId = 0;
    QString path;
    QString type;
    QList<DocRow> rows;  // built on the command thread, shown on the window's
};

// LoadList, and any value not listed, fall through to listCaption.
QString errorCaption(const DocSetupKind& kind, TDocSetupRequest::Kind request) {
    switch (request) {
        case TDocSetupRequest::LoadPath:
            return kind.loadCaption;
        case TDocSetupRequest::SavePath:
            return kind.saveCaption;
        case TDocSetupRequest::RemovePath:
            return kind.removeCaption;
        case TDocSetupRequest::LoadList:
            break;
    }
    return kind.listCaption;
}

// The file the save dialog proposed last, per kind of document.
QString& lastSaveFile(const DocSetupKind& kind) {
    // Keyed by the kind's address, so all windows built on the same DocSetupKind object share one
    // remembered file for the program's run.
    static std::map<const DocSetupKind*, QString> files;
    return files[&kind];
}

// Copies source to target atomically; copying a file onto itself leaves it as it is.
bool copyDocument(const QString& source, const QString& target) {
    const QFileInfo from(source);
    const QFileInfo to(target);
    // Canonical paths are compared only when the target exists, because QFileInfo gives an empty
    // canonical path for a missing file. A template saved onto itself is left untouched and counts
    // as copied.
    if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath())
        return true;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    // The whole source is read into memory. The old target stays until commit succeeds.
    return out.open(QIODevice::WriteOnly) && out.write(in.readAll()) >= 0 && out.commit();
}

bool isFile(const QString& path) {
    return QFileInfo(path).isFile();
}

QList<DocRow> collectionRows(plj::ws::HttpTransport* httprio, int currentEventId) {
    TCompetitionUrlHolder& urls = TCompetitionUrlHolder::instance();
    const auto all =
        plj::ws::GetUiRetrievalPortType(false, urls.getFullUrl(UIR), httprio)->getAllCollections();
    // Keeps only rows whose path names a file, then brings them into CertDocList's initial order.
    // The path is placed in the last cell, as DocRow::path expects.
    QList<CertDocRow> found = CertDocList::rowsOf(all, currentEventId, isFile);
    CertDocList::sortInitial(found);
    QList<DocRow> rows;
    for (const CertDocRow& row : found)
        rows.append(DocRow{{row.name, row.type, row.origin, row.path}});
    return rows;
}

QList<DocRow> eventRows(plj::ws::HttpTransport* httprio, const QString& key) {
    auto drs = plj::ws::GetDataRetrievalPortType(
        false, TCompetitionUrlHolder::instance().getFullUrl(DRS), httprio);
    const auto events = drs->getCompetitions();
    // With no events, no UI-info request is sent and the list is empty.
    if (events.empty())
        return {};
    return EventDocList::rowsOf(events, drs->getUiInfos(EventDocList::keys(events, key)), key,
                                isFile);
}

}  // namespace

TMergeDocSetupForm::TMergeDocSetupForm(const DocSetupKind& kind, QWidget* parent)
    : TDocSetupForm(parent),
      kind_(kind),
      group_(new QGroupBox(this)),
      choices_(new QVBoxLayout(group_)),
      standardChoice_(new QRadioButton(QStringLiteral("aus Standardvorlage einrichten"), this)),
      existingChoice_(new QRadioButton(kind.existingChoice, this)),
      manualChoice_(new QRadioButton(QStringLiteral("manuell einrichten"), this)),
      list_(new QTreeView(this)),
      model_(new QStandardItemModel(this)),
      setUpButton_(new QPushButton(QStringLiteral("Einrichten"), this)),
      closeButton_(new QPushButton(QStringLiteral("Schließen"), this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    // The kind's title stays only until prepare sets a caption for a particular owner.
    setWindowTitle(kind.windowTitle);
    standardChoice_->setObjectName(QStringLiteral("StandardChoice"));
    existingChoice_->setObjectName(QStringLiteral("ExistingChoice"));
    manualChoice_->setObjectName(QStringLiteral("ManualChoice"));
    list_->setObjectName(QStringLiteral("ListView1"));
    setUpButton_->setObjectName(QStringLiteral("SetUpButton"));
    list_->setModel(model_);
    list_->setRootIsDecorated(false);
    // Single row selection with no editing, so a click always picks one whole document row.
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Header clicks re-sort rows_ through sortByColumn. The model itself is never sorted.
    list_->header()->setSectionsClickable(true);

    auto* hint = new QLabel(kind.hint, this);
    hint->setWordWrap(true);
    choices_->addWidget(hint);
    choices_->addWidget(standardChoice_);
    choices_->addWidget(existingChoice_);
    choices_->addWidget(list_, 1);
    choices_->addWidget(manualChoice_);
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
    connect(setUpButton_, &QPushButton::clicked, this, &TMergeDocSetupForm::setUp);
    // Closing only hides the window, so the same object is reused, and re-prepared, for the next
    // showing.
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::hide);
    connect(list_->header(), &QHeaderView::sectionClicked, this, &TMergeDocSetupForm::sortByColumn);

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    // The callback captures a pointer to the kind instead of this. It reads only the keys and the
    // list source and touches no widget.
    const DocSetupKind* described = &kind_;
    CommunicationThread1->setCommandCallback([described](plj::ws::HttpTransport* httprio,
                                                         const TCommRequest* request,
                                                         std::unique_ptr<TCommResponse>& response,
                                                         TSoapThread* curThread) {
        const auto& req = static_cast<const TDocSetupRequest&>(*request);
        auto* resp = new TDocSetupResponse;
        response.reset(resp);
        resp->kind = req.kind;
        resp->ownerId = req.ownerId;
        resp->path = req.path;
        resp->type = req.type;
        // Without a thread, the response carries only the echoed request fields and no server call
        // is made.
        if (curThread == nullptr)
            return;
        TCompetitionUrlHolder& urls = TCompetitionUrlHolder::instance();
        // Kinds with a typeKey read and write a second value, under that key, beside the path.
        const bool typed = !described->typeKey.isEmpty();
        switch (req.kind) {
            case TDocSetupRequest::LoadPath: {
                auto drs = plj::ws::GetDataRetrievalPortType(false, urls.getFullUrl(DRS), httprio);
                resp->path = drs->getUiInfo(described->pathKey, req.ownerId).Value;
                if (typed)
                    resp->type = drs->getUiInfo(described->typeKey, req.ownerId).Value;
                break;
            }
            case TDocSetupRequest::SavePath:
            case TDocSetupRequest::RemovePath: {
                auto cms =
                    plj::ws::GetCompetitionManagementPortType(false, urls.getFullUrl(CMS), httprio);
                // RemovePath goes through the same call as SavePath, storing the request's empty
                // path and, for typed kinds, an empty type.
                cms->setUiInfo(described->pathKey, req.path, req.ownerId, false);
                if (typed)
                    cms->setUiInfo(described->typeKey, req.type, req.ownerId, false);
                break;
            }
            case TDocSetupRequest::LoadList:
                // Collections lists the evaluation documents of events and cups. Events lists the
                // documents stored per event under pathKey.
                resp->rows = described->listSource == DocSetupKind::ListSource::Collections
                                 ? collectionRows(httprio, req.currentEventId)
                                 : eventRows(httprio, described->pathKey);
                break;
        }
    });
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });
}

TMergeDocSetupForm::~TMergeDocSetupForm() = default;

QString TMergeDocSetupForm::templatePath(const DocSetupKind& kind) {
    return DataFolder::filePath(kind.templateFile);
}

void TMergeDocSetupForm::report(int status, const QString& path, const QString& type, int ownerId) {
    // Shared status listeners are notified first, with statusValue(ownerId, type). The subclass
    // hook runs after them.
    notifyStatusChange(status, path, statusValue(ownerId, type), this);
    statusReported(status, path, type, ownerId);
}

void TMergeDocSetupForm::prepare(const QString& caption, const QString& groupTitle,
                                 const QString& ownerName, int ownerId) {
    ownerName_ = ownerName;
    ownerId_ = ownerId;
    setWindowTitle(caption);
    group_->setTitle(groupTitle);
    rows_.clear();
    model_->clear();
    standardChoice_->setChecked(true);
    // Besides checking the button, choose enables the set-up button, so every preparation starts
    // in the standard-template state.
    choose(Choice::StandardTemplate);
}

void TMergeDocSetupForm::reloadData() {
    // Reloads only when the list is what the user is looking at.
    if (existingChoice_->isChecked())
        loadList();
}

void TMergeDocSetupForm::choose(Choice choice) {
    switch (choice) {
        case Choice::StandardTemplate:
            standardChoice_->setChecked(true);
            setUpButton_->setEnabled(true);
            break;
        case Choice::ExistingDocument:
            existingChoice_->setChecked(true);
            // Set-up stays disabled until a LoadList answer with at least one row re-enables it.
            setUpButton_->setEnabled(false);
            loadList();
            break;
        case Choice::Manual:
            manualChoice_->setChecked(true);
            setUpButton_->setEnabled(true);
            break;
    }
}

void TMergeDocSetupForm::getPath(int ownerId) {
    auto request = std::make_unique<TDocSetupRequest>();
    request->kind = TDocSetupRequest::LoadPath;
    request->ownerId = ownerId;
    CommunicationThread1->AddRequest(std::move(request), tm_None);
}

void TMergeDocSetupForm::SetPath(int ownerId, const QString& path) {
    // The type comes from the subclass only for kinds that store one; the other kinds send an
    // empty type.
    const QString type = kind_.typeKey.isEmpty() ? QString() : chosenType();
    // SavingPath is reported before the request is queued. The answer then reports PathSaved or
    // SavingFailed.
    report(SavingPath, path, type, ownerId);
    auto request = std::make_unique<TDocSetupRequest>();
    request->kind = TDocSetupRequest::SavePath;
    request->ownerId = ownerId;
    request->path = path;
    request->type = type;
    CommunicationThread1->AddRequest(std::move(request), tm_None);
}

void TMergeDocSetupForm::removePath(int ownerId) {
    report(RemovingPath, QString(), QString(), ownerId);
    auto request = std::make_unique<TDocSetupRequest>();
    request->kind = TDocSetupRequest::RemovePath;
    request->ownerId = ownerId;
    CommunicationThread1->AddRequest(std::move(request), tm_None);
}

void TMergeDocSetupForm::showSingleRow(const QString& text) {
    model_->clear();
    model_->setHorizontalHeaderLabels(kind_.columns);
    // The text fills only the first column. rows_ stays empty, so this placeholder row can never
    // be chosen as a document.
    model_->appendRow(new QStandardItem(text));
}

void TMergeDocSetupForm::loadList() {
    rows_.clear();
    showSingleRow(kind_.loadingText);
    // The list is disabled while loading; finished re-enables it on success and on error.
    list_->setEnabled(false);
    auto request = std::make_unique<TDocSetupRequest>();
    request->kind = TDocSetupRequest::LoadList;
    // The open event's ID goes with the request, because the collections list is built against it.
    request->currentEventId = CurrentCompetition::instance().id();
    CommunicationThread1->AddRequest(std::move(request), tm_None);
}

void TMergeDocSetupForm::fillList() {
    model_->clear();
    model_->setHorizontalHeaderLabels(kind_.columns);
    for (const DocRow& row : rows_) {
        QList<QStandardItem*> items;
        for (const QString& text : row.cells)
            items.append(new QStandardItem(text));
        model_->appendRow(items);
    }
    // Columns are resized for the kind's column count, not for the cells of each row.
    for (int column = 0; column < kind_.columns.size(); ++column)
        list_->resizeColumnToContents(column);
}

void TMergeDocSetupForm::sortByColumn(int column) {
    // Clicks on an empty list, or on a column outside the kind's columns, are ignored.
    if (rows_.isEmpty() || column < 0 || column >= kind_.columns.size())
        return;
    // Example: the first click on column 1 sorts ascending, a second click on 1 sorts descending,
    // and a click on column 0 then sorts ascending again.
    sortDescending_ = column == sortColumn_ ? !sortDescending_ : false;
    sortColumn_ = column;
    // stable_sort keeps the previous order among equal cells. value(column) gives an empty string
    // for rows with fewer cells.
    std::stable_sort(rows_.begin(), rows_.end(), [&](const DocRow& a, const DocRow& b) {
        const int c = GermanCollation::compare(a.cells.value(column), b.cells.value(column));
        return sortDescending_ ? c > 0 : c < 0;
    });
    // The flag is set back to true by each new LoadList answer.
    initialOrder_ = false;
    fillList();
}

bool TMergeDocSetupForm::typeMissing() {
    // Only kinds with a typeKey need a type. The warning is shown here, and true tells setUp to
    // stop.
    if (kind_.typeKey.isEmpty() || !chosenType().isEmpty())
        return false;
    prompter().showMessage(this, kind_.chooseCaption,
                           QStringLiteral("Kein Ablaufplantyp gewählt. Bitte oben auswählen."),
                           Prompter::Kind::Warning);
    return true;
}

void TMergeDocSetupForm::setUp() {
    if (typeMissing())
        return;
    if (standardChoice_->isChecked()) {
        const QString templateFile = templatePath(kind_);
        // The template's existence is checked before the save dialog opens, so the user never
        // picks a target for nothing.
        if (!QFileInfo::exists(templateFile)) {
            prompter().showMessage(
                this, kind_.setUpCaption,
                QStringLiteral("Standardvorlage konnte nicht unter \"%1\" gefunden werden.")
                    .arg(QDir::toNativeSeparators(templateFile)),
                Prompter::Kind::Error);
            return;
        }
        createFromTemplate(templateFile);
    } else if (existingChoice_->isChecked()) {
        const QModelIndex current = list_->currentIndex();
        // The row must be selected, not merely current. While the placeholder row shows, rows_ is
        // empty, so row 0 fails the size check.
        if (!current.isValid() || current.row() >= rows_.size() ||
            !list_->selectionModel()->isRowSelected(current.row(), QModelIndex())) {
            prompter().showMessage(this, kind_.chooseCaption, kind_.chooseFromListText,
                                   Prompter::Kind::Warning);
            return;
        }
        createFromTemplate(rows_[current.row()].path());
    } else {
        Prompter::FileRequest request;
        request.caption = kind_.openDialogCaption;
        request.filter = QStringLiteral("Alle Dateien (*)");
        request.confirmOverwrite = false;
        const std::optional<QString> chosen = prompter().openFile(this, request);
        // A cancelled dialog, or a path that is not a file, returns without a message.
        if (!chosen || !QFileInfo(*chosen).isFile())
            return;
        QString message;
        // A hand-picked document is not edited; only its path is stored. Its data file's folder
        // must still be writable.
        if (!touchFile(dataFileFor(*chosen), &message)) {
            prompter().showMessage(this, QStringLiteral("Vorlage anlegen"), message,
                                   Prompter::Kind::Error);
            return;
        }
        SetPath(ownerId_, *chosen);
        hide();
    }
}

void TMergeDocSetupForm::createFromTemplate(const QString& templateFile) {
    // The suffix comes from the template, for example "Vorlage.docx" gives ".docx" for the
    // proposed name and for the default suffix.
    const QString extension = QStringLiteral(".") + QFileInfo(templateFile).suffix();
    Prompter::FileRequest request;
    request.caption = kind_.saveDialogCaption;
    const QString lastFile = lastSaveFile(kind_);
    const QString lastFolder = QFileInfo(lastFile).absolutePath();
    // The last folder is proposed only while it still exists. Otherwise the dialog opens at its
    // own default location with the bare name.
    request.directory =
        !lastFile.isEmpty() && QFileInfo(lastFolder).isDir() ? lastFolder : QString();
    const QString name = proposedBaseName() + extension;
    request.fileName = request.directory.isEmpty() ? name : QDir(request.directory).filePath(name);
    request.filter = QStringLiteral("Dokument (*.docx);;Alle Dateien (*)");
    request.defaultSuffix = QFileInfo(templateFile).suffix();
    request.confirmOverwrite = true;
    const std::optional<QString> chosen = prompter().saveFile(this, request);
    if (!chosen)
        return;
    const QString document = *chosen;
    // The file is remembered as soon as it is chosen, even if a later step fails.
    lastSaveFile(kind_) = document;
    const QString dataFile = dataFileFor(document);
    QString message;
    if (!touchFile(dataFile, &message)) {
        prompter().showMessage(this, QStringLiteral("Vorlage anlegen"), message,
                               Prompter::Kind::Error);
        return;
    }
    dataFile_ = dataFile;
    const QStringList members = {MailMergeLink::kRelsMember, MailMergeLink::kSettingsMember};
    // The temporary folder goes into the document's folder, the same folder that touchFile has
    // just checked for write access.
    TCertDocEditor editor(templateFile, QFileInfo(document).absolutePath());
    editor.setEditCallback([dataFile](TCertDocEditor::Documents& documents) {
        return MailMergeLink::link(documents, dataFile);
    });
    // checkDoc unpacks the template once for the test, and editXMLContent unpacks it again for the
    // edit.
    if (editor.checkDoc(members, &MailMergeLink::test)) {
        try {
            if (editor.editXMLContent(document, members)) {
                SetPath(ownerId_, document);
                hide();
                return;
            }
            prompter().showMessage(this, kind_.createCaption, kind_.linkFailedText,
                                   Prompter::Kind::Error);
        } catch (const CertDocError& e) {
            // The editor's message is appended to the kind's error text.
            prompter().showMessage(this, kind_.createCaption, kind_.createErrorText + e.message(),
                                   Prompter::Kind::Error);
        }
        return;
    }
    // A template that fails the test is copied unchanged and its path is still stored. The data
    // source then has to be linked by hand in the document.
    prompter().showMessage(
        this, kind_.createCaption,
        QStringLiteral("Das gewählte Dokument kann nicht automatisch mit der Datenquelle "
                       "verknüpft werden und muss manuell eingerichtet werden."),
        Prompter::Kind::Warning);
    if (!copyDocument(templateFile, document)) {
        prompter().showMessage(this, kind_.createCaption, kind_.copyFailedText,
                               Prompter::Kind::Error);
        return;
    }
    SetPath(ownerId_, document);
    hide();
}

void TMergeDocSetupForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                                  int exceptionId, const QStringList& parameters) {
    const auto* answer = dynamic_cast<const TDocSetupResponse*>(response.get());
    // Both a reported error and a response of another type land here. Without an answer, the
    // caption is the generic communication error.
    if (!error.isEmpty() || answer == nullptr) {
        const QString caption = answer == nullptr ? QStringLiteral("Kommunikationsfehler")
                                                  : errorCaption(kind_, answer->kind);
        // A save failure shows a message and reports SavingFailed, a remove failure only reports
        // its status, and a list failure empties and re-enables the list. LoadPath errors go only
        // to AddException.
        if (answer && answer->kind == TDocSetupRequest::SavePath) {
            prompter().showMessage(this, caption, kind_.saveFailedText, Prompter::Kind::Error);
            report(SavingFailed, answer->path, answer->type, answer->ownerId);
        } else if (answer && answer->kind == TDocSetupRequest::RemovePath) {
            report(RemovingFailed, QString(), QString(), answer->ownerId);
        } else if (answer && answer->kind == TDocSetupRequest::LoadList) {
            rows_.clear();
            model_->clear();
            list_->setEnabled(true);
        }
        AddException(exceptionId, parameters, error, caption, this);
        return;
    }
    switch (answer->kind) {
        case TDocSetupRequest::LoadPath:
            // The loaded type is passed to the subclass only for kinds that store one.
            if (!kind_.typeKey.isEmpty())
                typeLoaded(answer->type);
            report(PathLoaded, answer->path, answer->type, answer->ownerId);
            break;
        case TDocSetupRequest::SavePath:
            report(PathSaved, answer->path, answer->type, answer->ownerId);
            break;
        case TDocSetupRequest::RemovePath:
            report(PathRemoved, QString(), QString(), answer->ownerId);
            break;
        case TDocSetupRequest::LoadList:
            rows_ = answer->rows;
            initialOrder_ = true;
            // With no sorted column, the first header click after a reload sorts ascending.
            sortColumn_ = -1;
            list_->setEnabled(true);
            if (rows_.isEmpty()) {
                // For an empty list, a placeholder row is shown and the set-up button stays
                // disabled.
                showSingleRow(kind_.emptyText);
                break;
            }
            fillList();
            // The button is enabled only if the list is still the chosen source. The user may have
            // switched while the request ran.
            if (existingChoice_->isChecked())
                setUpButton_->setEnabled(true);
            break;
    }
}

}  // namespace plj::client
