#include "client/results/TResultDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMutex>
#include <QTableView>
#include <mutex>

#include "client/backend/TCommunicationThread.h"
#include "client/platform/Prompter.h"
#include "client/results/BarcodeCallbacks.h"
#include "client/results/BarcodeUtils.h"
#include "client/results/DeferredBarcode.h"
#include "client/results/EBarcodeError.h"
#include "client/results/ResultEntryCommands.h"
#include "client/results/ResultGridDelegate.h"
#include "client/results/ResultGridModel.h"
#include "client/results/ResultText.h"
#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

const bool registered = WindowRegistry::registerFactory(
    {roles::ResultDialog, 100, [] { return std::make_unique<TResultDialog>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

const QString kStoreCaption = QStringLiteral("Leistung erfassen");
const QString kNoFormat = QStringLiteral("Kein gültiges Ergebnisformat");

QString captionOf(int kind) {
    switch (kind) {
        case TResultRequest::LoadAndPrint:
            return QStringLiteral("Eingabeprotokoll drucken");
        case TResultRequest::GoToAthlete:
            return replaceLanguageString(QStringLiteral("%lcAth_pl% suchen"));
        case TResultRequest::Store:
            return kStoreCaption;
        case TResultRequest::AddAthlete:
            return replaceLanguageString(QStringLiteral("%lcAth% hinzufügen"));
        default:
            return QStringLiteral("Ergebniseingabeliste laden");
    }
}

// The window of the program that takes scanned list barcodes. The scanner chain lives as long
// as the program and calls from the scanner's thread, so it reaches the window only through
// this guarded pointer.
QMutex gDialogMutex;
TResultDialog* gDialog = nullptr;

void registerListBarcodes() {
    static std::once_flag once;
    std::call_once(once, [] {
        barcodeCallbacks().AddBarcodeCallback([](const QString& text) {
            QMutexLocker lock(&gDialogMutex);
            return gDialog != nullptr && gDialog->acceptsBarcode(text);
        });
    });
}

}  // namespace

TResultDialog::TResultDialog(QWidget* parent)
    : TPLJForm(parent),
      ComboBox1(new QComboBox(this)),
      ComboBox2(new QComboBox(this)),
      grid_(new QTableView(this)),
      Label3(new QLabel(this)),
      Label4(new QLabel(this)),
      Label5(new QLabel(this)),
      Label6(new QLabel(this)),
      Label7(new QLabel(this)),
      CommunicationThread1(new TCommunicationThread(this)),
      model_(new ResultGridModel(&replaceLanguageString, this)),
      delegate_(new ResultGridDelegate(this)),
      listBarcode_(
          new DeferredBarcode([this](const QString& text) { decodeListBarcode(text); }, this)) {
    setObjectName(roles::ResultDialog.name());
    setWindowTitle(QStringLiteral("Leistungen erfassen"));
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    Label5->setObjectName(QStringLiteral("Label5"));
    Label7->setObjectName(QStringLiteral("Label7"));
    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));

    grid_->setModel(model_);
    grid_->setItemDelegate(delegate_);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
    grid_->verticalHeader()->hide();
    Label6->setText(QStringLiteral("Leertaste oder \"+\" für nächste Spalte drücken."));
    const QString unsaved = QStringLiteral(
        "Es sind noch ungespeicherte Änderungen oder Warnungen in der Leistungserfassung dieser "
        "Disziplin.\r\nBitte ggf. auch andere Läufe/Gruppen der Disziplin prüfen. ");
    closeMessage = unsaved + QStringLiteral("Fenster schließen?");
    reloadMessage = unsaved + QStringLiteral("Daten neu laden?");
    checkMessage = unsaved + QStringLiteral("Fortfahren?");

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Disziplin:"), this), 0, 0);
    layout->addWidget(ComboBox1, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Lauf/Gruppe:"), this), 0, 2);
    layout->addWidget(ComboBox2, 0, 3);
    layout->addWidget(Label7, 0, 4);
    layout->addWidget(Label5, 1, 0, 1, 5);
    layout->addWidget(grid_, 2, 0, 1, 5);
    layout->addWidget(Label4, 3, 0, 1, 2);
    layout->addWidget(Label3, 3, 2, 1, 3);
    layout->addWidget(Label6, 4, 0, 1, 5);
    layout->setColumnStretch(1, 1);
    resize(760, 520);

    connect(ComboBox1, &QComboBox::activated, this, &TResultDialog::disciplineChosen);
    connect(ComboBox2, &QComboBox::activated, this, [this](int index) {
        targetRow_ = 0;
        chooseHeat(ComboBox2->itemData(index).toInt());
    });
    connect(delegate_, &ResultGridDelegate::commitRequested, this, &TResultDialog::commitCell);

    CommunicationThread1->setCommandCallback(&ResultEntryCommands::execute);
    CommunicationThread1->setOnFinished([this](std::unique_ptr<TCommResponse> response,
                                               const QString& error, int exceptionId,
                                               const QStringList& parameters, quint32 requestId) {
        // A store that failed before it had an answer still frees the queue.
        if (requestId == storeRequest_ && !dynamic_cast<TResultResponse*>(response.get())) {
            storeRequest_ = 0;
            --pending_;
            AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"),
                         this);
            ResultStore next;
            if (stores_.finished(next))
                sendStore(next);
            return;
        }
        finished(std::move(response), error, exceptionId, parameters);
    });

    {
        QMutexLocker lock(&gDialogMutex);
        gDialog = this;
    }
    registerListBarcodes();
    showGridState();
}

TResultDialog::~TResultDialog() {
    QMutexLocker lock(&gDialogMutex);
    if (gDialog == this)
        gDialog = nullptr;
}

bool TResultDialog::acceptsBarcode(const QString& text) {
    if (!text.startsWith(QLatin1Char('L')))
        return false;
    listBarcode_->post(text);
    return true;
}

void TResultDialog::decodeListBarcode(const QString& text) {
    try {
        qsizetype pos = 1;
        const int barcode = BarcodeUtils::DecodeIntegerCharTerminated(text, pos);
        const int heat = BarcodeUtils::DecodeIntegerVarLength(text, pos) + 1;
        const int version = BarcodeUtils::DecodeIntegerVarLength(text, pos);
        const int row = BarcodeUtils::DecodeIntegerVarLength(text, pos) + 1;
        showAndLoadBarcodeDisciplin(barcode, heat, row, version);
    } catch (const EBarcodeError&) {
        prompter().showMessage(this, QStringLiteral("Barcode scannen"),
                               QStringLiteral("Ungültiger Wettkampflistenbarcode"),
                               Prompter::Kind::Error);
    }
}

void TResultDialog::reloadData() {
    sendLoad(TResultRequest::Load);
}

bool TResultDialog::checkItemChanged(const QString&) {
    return cache_ && cache_->hasUncommitedChanges();
}

void TResultDialog::unload() {
    disciplineId_ = 0;
    disciplineBarcode_ = 0;
    heat_ = 0;
    cache_.reset();
    info_.reset();
    model_->setCache(nullptr, nullptr);
    stores_.dropWaiting();
    reloadData();
}

void TResultDialog::showAndLoadDisciplin(int disciplineId, int heat, int row,
                                         std::optional<int> version) {
    if (disciplineId != 0 && isVisible() && disciplineId != disciplineId_ && checkItemChanged({}) &&
        showDirtyDataMessage(QStringLiteral("Fortfahren?"), checkMessage))
        return;
    if (disciplineId != 0) {
        disciplineId_ = disciplineId;
        disciplineBarcode_ = 0;
        heat_ = heat;
        targetRow_ = row;
        comparison_ = version;
        Label5->setText(QStringLiteral("Lade Teilnehmerliste..."));
    }
    show();
    if (disciplineId != 0)
        sendLoad(TResultRequest::Load);
}

void TResultDialog::showAndLoadBarcodeDisciplin(int barcode, int heat, int row,
                                                std::optional<int> version) {
    if (barcode != 0 && isVisible() && checkItemChanged({}) &&
        showDirtyDataMessage(QStringLiteral("Fortfahren?"), checkMessage))
        return;
    if (barcode != 0) {
        disciplineBarcode_ = barcode;
        heat_ = heat;
        targetRow_ = row;
        comparison_ = version;
        Label5->setText(QStringLiteral("Lade Teilnehmerliste..."));
    }
    show();
    if (barcode != 0)
        sendLoad(TResultRequest::Load);
}

void TResultDialog::sendLoad(int kind, int athleteId) {
    auto request = std::make_unique<TResultRequest>();
    request->kind = kind;
    request->disciplineId = disciplineBarcode_ != 0 ? 0 : disciplineId_;
    request->disciplineBarcode = disciplineBarcode_;
    request->athleteId = athleteId;
    if (CommunicationThread1->AddRequest(
            std::move(request), kind == TResultRequest::AddAthlete ? tm_None : tm_readonly) != 0)
        ++pending_;
}

void TResultDialog::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                             int exceptionId, const QStringList& parameters) {
    --pending_;
    auto* answer = dynamic_cast<TResultResponse*>(response.get());
    if (answer && answer->kind == TResultRequest::Store) {
        stored(answer, error, exceptionId);
        return;
    }
    if (!error.isEmpty() || answer == nullptr) {
        if (answer && exceptionId == 13) {
            // The discipline is gone: nothing of it stays on screen.
            cache_.reset();
            info_.reset();
            disciplineId_ = 0;
            disciplineBarcode_ = 0;
            heat_ = 0;
            model_->setCache(nullptr, nullptr);
            ComboBox2->clear();
            ComboBox2->setEnabled(false);
            showGridState();
        }
        AddException(exceptionId, parameters, error,
                     answer ? captionOf(answer->kind) : QStringLiteral("Kommunikationsfehler"),
                     this);
        return;
    }
    loaded(*answer);
}

void TResultDialog::loaded(TResultResponse& answer) {
    fillDisciplineBox(answer);
    if (!answer.discipline) {
        showGridState();
        return;
    }
    const TDisciplineInfo& d = *answer.discipline;
    disciplineId_ = d.disciplineId;
    disciplineBarcode_ = 0;
    if (!cache_ || !cache_->isForDisciplin(d.disciplineId, d.resultValueType, d.resultFormat,
                                           d.resultAssignment, d.resultsPerRow, d.team)) {
        std::optional<QList<int>> heights;
        if (!d.heightList.trimmed().isEmpty())
            heights = d.heightValues();
        stores_.dropWaiting();
        model_->setCache(nullptr, nullptr);
        cache_ = std::make_unique<TResultCache>(
            d.disciplineId, heights, answer.participants.ListVersion, d.resultFormat,
            [this](int row, int attempt) { cacheChanged(row, attempt); }, d.resultsPerRow,
            answer.unitPattern, d.resultValueType, d.resultAssignment, d.team);
    }
    info_ = d;
    filling_ = true;
    cache_->fill(answer.participants, answer.results);
    filling_ = false;
    model_->setCache(cache_.get(), cache_.get());
    model_->setComparisonVersion(comparison_);

    // A participant just added is looked for in the heats.
    int heat = heat_;
    if (answer.athleteId != 0) {
        for (const ws::HeatParticipantsType& h : answer.participants.HeatList) {
            for (const ws::VersionedParticipantsType& p : h.VersionedParticipants) {
                if ((p.Athlete && p.Athlete->AthleteID == answer.athleteId) ||
                    (p.Team && p.Team->Team && p.Team->Team->TeamID == answer.athleteId))
                    heat = h.HeatNo;
            }
        }
    }
    fillHeatBox(d);
    if (heat < 1)
        heat = 1;
    chooseHeat(heat > cache_->getNoOfHeats() ? 0 : heat);
    Label7->setText(QStringLiteral("Aktuelle Listenversion: %1").arg(cache_->listVersion()));
    Label4->setText(QStringLiteral("Einheit: ") + GetResultUnit(d.resultValueType, d.resultFormat));
    Label3->setText(
        d.resultValueType == ws::ResultValueType::Time
            ? QStringLiteral("- : (noch) kein Ergebnis; aufg: aufgegeben; ab: abgemeldet; na: "
                             "nicht angetreten; disq: disqualifiziert.")
            : QStringLiteral("- : (noch) kein Ergebnis; x: ungültig; ab: abgemeldet; na: nicht "
                             "angetreten; disq: disqualifiziert."));
}

void TResultDialog::fillDisciplineBox(const TResultResponse& answer) {
    ComboBox1->clear();
    for (const TDisciplineInfo& d : answer.disciplines) {
        ComboBox1->addItem(d.fullName, d.disciplineId);
        if (d.heatsWithMissingResults.empty())
            ComboBox1->setItemData(ComboBox1->count() - 1, QColor(200, 255, 200),
                                   Qt::BackgroundRole);
    }
    const int id = answer.discipline ? answer.discipline->disciplineId : disciplineId_;
    ComboBox1->setCurrentIndex(ComboBox1->findData(id));
}

void TResultDialog::fillHeatBox(const TDisciplineInfo& info) {
    ComboBox2->clear();
    for (int heat = 1; heat <= cache_->getNoOfHeats(); ++heat) {
        ComboBox2->addItem(QString::number(heat), heat);
        if (!info.heatsWithMissingResults.contains(heat))
            ComboBox2->setItemData(ComboBox2->count() - 1, QColor(200, 255, 200),
                                   Qt::BackgroundRole);
    }
    ComboBox2->setEnabled(ComboBox2->count() > 0);
}

void TResultDialog::chooseHeat(int heat) {
    heat_ = heat;
    ComboBox2->setCurrentIndex(ComboBox2->findData(heat));
    model_->setHeat(heat);
    showGridState();
    if (model_->rowCount() > 0 && cache_) {
        const int row = targetRow_ >= 1 && targetRow_ <= model_->rowCount() ? targetRow_ - 1 : 0;
        grid_->setCurrentIndex(model_->index(row, model_->columnOf(1)));
    }
}

void TResultDialog::disciplineChosen(int index) {
    const int id = ComboBox1->itemData(index).toInt();
    if (id == disciplineId_)
        return;
    if (checkItemChanged({}) && showDirtyDataMessage(QStringLiteral("Fortfahren?"), checkMessage)) {
        ComboBox1->setCurrentIndex(ComboBox1->findData(disciplineId_));
        return;
    }
    disciplineId_ = id;
    disciplineBarcode_ = 0;
    targetRow_ = 0;
    sendLoad(TResultRequest::Load);
}

void TResultDialog::showGridState() {
    QString state;
    if (!cache_ || disciplineId_ == 0) {
        state = QStringLiteral("Keine Disziplin gewählt");
    } else if (cache_->getAttempts() == 0) {
        state = QStringLiteral("Disziplin hat keine Versuche. Disziplineinstellungen überprüfen");
    } else if (heat_ == 0) {
        state = QStringLiteral("Kein Lauf ausgewählt");
    } else if (model_->rowCount() == 0) {
        state = replaceLanguageString(QStringLiteral("Keine %lcAth_pl% für Lauf/Gruppe gemeldet"));
    }
    Label5->setText(state);
    Label5->setVisible(!state.isEmpty());
    grid_->setVisible(state.isEmpty());
}

void TResultDialog::cacheChanged(int row, int attemptIndex) {
    if (!filling_)
        model_->cacheChanged(row, attemptIndex);
}

void TResultDialog::commitCell(int row, int column, const QString& text, int key) {
    if (!cache_ || !info_)
        return;
    const int attempt = model_->attemptOf(column);
    const int position = row + 1;
    const TResultRow* target = cache_->row(heat_, position);
    if (attempt == 0 || !target || !target->cell(attempt - 1))
        return;

    ResultStore store;
    store.disciplineId = cache_->getDisciplinId();
    store.attempt = attempt;
    switch (cache_->getAssignmentType()) {
        case ws::ResultAssignmentType::byAthleteOrTeam:
            store.athleteId = cache_->isTeamDisc() ? 0 : target->athleteId();
            store.teamId = cache_->isTeamDisc() ? target->teamId() : 0;
            store.cacheId = cache_->isTeamDisc() ? store.teamId : store.athleteId;
            break;
        case ws::ResultAssignmentType::byBib:
            // Several bibs: the first is sent; the server attributes it to its holder.
            if (target->bibs.empty()) {
                if (text.trimmed() != QLatin1String("-"))
                    prompter().showMessage(
                        this, QStringLiteral("Startnummer zuordnen"),
                        QStringLiteral(
                            "Diesem Teilnehmer ist keine Startnummer zugeordnet. Entweder "
                            "über das Teilnehmerfenster Startnummer vergeben oder "
                            "Leistungszuordnungstyp der Disziplin ändern."),
                        Prompter::Kind::Error);
                return;
            }
            store.bib = target->bibs.front();
            store.cacheId = store.bib;
            break;
        case ws::ResultAssignmentType::byLane:
            store.laneHeat = ws::LaneHeatType{heat_, position};
            store.cacheId = heat_ * TResultCache::kLaneFactor + position;
            break;
    }
    if (text.trimmed() != QLatin1String("-")) {
        ws::ResultType value;
        if (!StringToResult(text.trimmed(), info_->resultValueType, value,
                            info_->resultFormat == ResultFormat::Heights)) {
            cache_->markParseError(heat_, position, attempt, text, kNoFormat);
            return;  // the cursor stays on the cell
        }
        store.result = value;
    }
    if (!cache_->addChange(store.cacheId, attempt, store.result))
        return;
    if (stores_.enqueue(store))
        sendStore(store);
    moveCursor(row, column, key);
}

void TResultDialog::sendStore(const ResultStore& store) {
    auto request = std::make_unique<TResultRequest>();
    request->kind = TResultRequest::Store;
    request->disciplineId = store.disciplineId;
    request->store = store;
    storeRequest_ = CommunicationThread1->AddRequest(std::move(request), tm_None);
    if (storeRequest_ != 0) {
        ++pending_;
    } else {
        ResultStore next;  // shutting down: nothing more goes out
        while (stores_.finished(next)) {
        }
    }
}

void TResultDialog::stored(const TResultResponse* answer, const QString& error, int exceptionId) {
    const ResultStore& store = answer->store;
    const bool current = cache_ && cache_->getDisciplinId() == store.disciplineId;
    if (!error.isEmpty()) {
        QString message = error;
        if (exceptionId == 122 && store.bib != 0)
            message += QStringLiteral(
                " Sie können zu Analyse des Problems das Fenster \"Rangfolge erfassen\" im Menu "
                "\"Erfassungshilfen\" verwenden.");
        if (current)
            cache_->setError(store.cacheId, store.attempt, message);
    } else if (current) {
        const int id = cache_->getAssignmentType() == ws::ResultAssignmentType::byAthleteOrTeam
                           ? answer->stored.AthleteTeamIDret
                           : store.cacheId;
        cache_->changeCommitted(id, store.attempt, store.result);
        if (answer->stored.NotAParticipantWarning && store.offerToAdd &&
            prompter().askYesNo(
                this, replaceLanguageString(QStringLiteral("%lcAth% hinzufügen")),
                replaceLanguageString(QStringLiteral("%lcAth% ist nicht für diese Disziplin "
                                                     "gemeldet. Automatisch in ersten "
                                                     "Lauf/Gruppe melden?"))))
            sendLoad(TResultRequest::AddAthlete, answer->stored.AthleteTeamIDret);
    }
    ResultStore next;
    if (stores_.finished(next))
        sendStore(next);
}

void TResultDialog::moveCursor(int row, int column, int key) {
    const int rows = model_->rowCount();
    const int first = model_->fixedColumns();
    const int last = model_->columnCount() - 1;
    if (key == Qt::Key_Return) {
        if (row + 1 < rows) {
            ++row;
        } else if (column < last) {
            row = 0;
            ++column;
        }
    } else if (column < last) {
        ++column;
    } else if (row + 1 < rows) {
        ++row;
        column = first;
    }
    grid_->setCurrentIndex(model_->index(row, column));
}

}  // namespace plj::client
