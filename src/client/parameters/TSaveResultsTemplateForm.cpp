/*
 * Exports an evaluation of the open event, made of chosen aggregators, as a template file.
 * exportEvaluation() seeds chosen_ and asks for a reload. reloadData() reads the whole event, and
 * finished() stores it in exported_ and calls fill(), which lists the non-discipline aggregators
 * as check rows. fillInputs() then lists the inputs that come from outside the ticked set, each
 * with an editable label. exportToFile() checks the ticks and labels and writes the XML through
 * saveTemplate().
 */
#include "client/parameters/TSaveResultsTemplateForm.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/platform/Prompter.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/WindowRegistry.h"
#include "client/templates/files/TTemplateFile.h"

namespace plj::client::parameters {

namespace {

// Runs during static initialisation; the constant only holds the result.
const bool registered =
    WindowRegistry::registerFactory({roles::SaveResultsTemplateForm, 100,
                                     [] { return std::make_unique<TSaveResultsTemplateForm>(); },
                                     WindowRegistry::Stage::AtStart, true, std::nullopt});

}  // namespace

TSaveResultsTemplateForm::TSaveResultsTemplateForm(QWidget* parent)
    : TTemplateFileForm(roles::SaveResultsTemplateForm,
                        QStringLiteral("Gesamtwertungsvorlage exportieren"),
                        QStringLiteral("Exportieren..."), QStringLiteral("ExportButton"), parent),
      NameEdit(new QLineEdit(this)),
      ListView1(makeList(
          QStringLiteral("ListView1"),
          {QStringLiteral("Aggregator"), QStringLiteral("ID"), QStringLiteral("Aggregator-Typ")})),
      InputView(makeList(
          QStringLiteral("InputView"),
          {QStringLiteral("Eingang"), QStringLiteral("ID"), QStringLiteral("Bezeichnung")})) {
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    // These triggers let the label cells in InputView be edited; ListView1 is only ticked.
    InputView->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::SelectedClicked);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name der Gesamtwertung:"), NameEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Aggregatoren der Gesamtwertung:"), this));
    layout->addWidget(ListView1, 2);
    layout->addWidget(
        new QLabel(QStringLiteral("Eingänge (Ergebnisse, die die Disziplinen unter dieser "
                                  "Bezeichnung anbieten):"),
                   this));
    layout->addWidget(InputView, 1);
    layout->addLayout(statusRow());
    resize(560, 480);
    connect(actionButton(), &QPushButton::clicked, this, [this] { exportToFile(); });
    // itemChanged also fires for every setCheckState in fill(). filling_ blocks those per-row
    // rebuilds, and fill() calls fillInputs() once at its end instead.
    connect(ListView1, &QTreeWidget::itemChanged, this, [this] {
        if (!filling_)
            fillInputs();
    });
}

void TSaveResultsTemplateForm::exportEvaluation(const std::vector<int>& aggregatorIds) {
    chosen_ = aggregatorIds;
    // With exported_ empty, fill() clears both lists and fillInputs() disables the button until
    // the event data arrive.
    exported_.reset();
    fill();
    show();
    reloadFormData(false);
}

void TSaveResultsTemplateForm::formShown() {
    // Loads only when nothing is loaded yet, so showing the form again keeps ticks and edited
    // labels.
    if (!exported_)
        reloadFormData(false);
}

void TSaveResultsTemplateForm::reloadData() {
    const int event = getCompetitionId(false);
    // Without an open event (id 0 or below) nothing is sent and the status is left as it is.
    if (event <= 0)
        return;
    auto request = std::make_unique<TemplateCommands::Request>();
    request->kind = TemplateCommands::Kind::ReadEvent;
    request->eventId = event;
    StatusLabel->setText(QStringLiteral("Lade..."));
    actionButton()->setEnabled(false);
    send(std::move(request), tm_readonly);
}

void TSaveResultsTemplateForm::unload() {
    chosen_.clear();
    exported_.reset();
    fill();
    StatusLabel->clear();
}

// Returns the UserRole ids of the ticked top-level rows, in list order.
std::vector<int> TSaveResultsTemplateForm::chosenAggregators() const {
    std::vector<int> out;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ListView1->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            out.push_back(item->data(0, Qt::UserRole).toInt());
    }
    return out;
}

void TSaveResultsTemplateForm::fill() {
    filling_ = true;
    ListView1->clear();
    if (exported_) {
        // Ticks are taken from evaluationAggregators(chosen_) rather than from chosen_ directly.
        const std::vector<int> inside = exported_->evaluationAggregators(chosen_);
        for (const ExportProvider& p : exported_->providers()) {
            // Discipline rows are skipped; only aggregators can belong to an evaluation.
            if (p.discipline)
                continue;
            auto* item = new QTreeWidgetItem(
                ListView1, {p.label, QString::number(p.id), QString::number(p.templateId)});
            item->setData(0, Qt::UserRole, p.id);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            const bool on = std::find(inside.begin(), inside.end(), p.id) != inside.end();
            item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
        }
    }
    filling_ = false;
    fillInputs();
}

void TSaveResultsTemplateForm::fillInputs() {
    // Labels are read before the list is cleared, so an edited label survives a rebuild as long as
    // its input is still external. Inputs that are new get defaultInputLabel().
    const QHash<int, QString> kept = inputLabels();
    InputView->clear();
    const std::vector<int> chosen = chosenAggregators();
    // The button is enabled only with loaded data and at least one ticked aggregator.
    actionButton()->setEnabled(exported_ && !chosen.empty());
    if (!exported_)
        return;
    for (int id : exported_->externalInputs(chosen)) {
        // Dereferences find() unchecked, so every external input id must be known to exported_.
        const ExportProvider& p = *exported_->find(id);
        const QString label = kept.contains(id) ? kept.value(id) : exported_->defaultInputLabel(id);
        auto* item = new QTreeWidgetItem(InputView, {p.label, QString::number(p.id), label});
        item->setData(0, Qt::UserRole, p.id);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
}

QHash<int, QString> TSaveResultsTemplateForm::inputLabels() const {
    QHash<int, QString> out;
    for (int i = 0; i < InputView->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = InputView->topLevelItem(i);
        // Blank labels are kept as empty strings. Because of that, fillInputs() keeps a cleared
        // label empty instead of restoring the default.
        out.insert(item->data(0, Qt::UserRole).toInt(), item->text(kLabelColumn).trimmed());
    }
    return out;
}

bool TSaveResultsTemplateForm::exportToFile() {
    const std::vector<int> chosen = chosenAggregators();
    // The checks run in order: at least one aggregator is ticked, every input has a label, and at
    // least one input lies outside the evaluation. The first check that fails shows a warning and
    // ends with false.
    if (!exported_ || chosen.empty()) {
        prompter().showMessage(this, caption(),
                               QStringLiteral("Bitte mindestens einen Aggregator auswählen."),
                               Prompter::Kind::Warning);
        return false;
    }
    const QHash<int, QString> labels = inputLabels();
    for (int i = 0; i < InputView->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = InputView->topLevelItem(i);
        if (item->text(kLabelColumn).trimmed().isEmpty()) {
            prompter().showMessage(
                this, caption(),
                QStringLiteral("Der Eingang \"%1\" hat keine Bezeichnung.").arg(item->text(0)),
                Prompter::Kind::Warning);
            return false;
        }
    }
    if (exported_->externalInputs(chosen).empty()) {
        prompter().showMessage(this, caption(),
                               QStringLiteral("Die gewählten Aggregatoren haben keine Eingänge "
                                              "außerhalb der Gesamtwertung."),
                               Prompter::Kind::Warning);
        return false;
    }
    const QString name = NameEdit->text().trimmed();
    // The file name uses the trimmed name or "Gesamtwertung", so an empty edit gives
    // "Gesamtwertung.prt".
    return saveTemplate(
        (name.isEmpty() ? QStringLiteral("Gesamtwertung") : name) + QStringLiteral(".prt"),
        QStringLiteral("Gesamtwertungsvorlagen (*.prt)"), QStringLiteral("prt"),
        [&] {
            return templates::TTemplateFile::toXml(
                exported_->resultsTemplate(chosen, NameEdit->text(), labels));
        },
        exported_, exported_->evaluationLinks(chosen, labels));
}

void TSaveResultsTemplateForm::finished(std::unique_ptr<TCommResponse> response,
                                        const QString& error, int exceptionId,
                                        const QStringList& parameters) {
    const TemplateCommands::Response* answer =
        answerOf(response.get(), error, exceptionId, parameters);
    // Unlike the discipline export form, a StoreLabels answer starts no reload here.
    if (answer == nullptr || answer->request.kind == TemplateCommands::Kind::StoreLabels)
        return;
    // Keeps what the user ticked over a reload.
    if (exported_)
        chosen_ = chosenAggregators();
    refill([&] {
        exported_ = answer->exported;
        fill();
    });
}

}  // namespace plj::client::parameters
