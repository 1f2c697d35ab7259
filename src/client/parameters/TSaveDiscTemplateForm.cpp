/*
 * Exports one discipline of the open event as a template file. exportDiscipline() stores the
 * discipline id and asks for a reload. reloadData() sends a read-only ReadDiscipline request, and
 * finished() stores the answer in exported_ and rebuilds the rows. Each row is the discipline or
 * one of its aggregators, and its last column takes a new label to offer. exportToFile() gathers
 * those labels and hands the XML and the label links to saveTemplate(). After a StoreLabels answer
 * the form reloads.
 */
#include "client/parameters/TSaveDiscTemplateForm.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/shell/CurrentCompetition.h"
#include "client/shell/WindowRegistry.h"
#include "client/templates/files/TTemplateFile.h"

namespace plj::client::parameters {

namespace {

// Runs during static initialisation; the constant only keeps the call from being dropped.
const bool registered = WindowRegistry::registerFactory(
    {roles::SaveDiscTemplateForm, 100, [] { return std::make_unique<TSaveDiscTemplateForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

// A file name made of the discipline's name: characters that folders or shells treat
// specially become "_".
QString proposedFileName(const QString& name) {
    // Trimming first keeps outer spaces from becoming underscores: " Weit sprung/U12 " gives
    // "Weit_sprung_U12.pdt". A blank name gives "Disziplin.pdt".
    QString out = name.trimmed();
    for (QChar& c : out) {
        if (QStringLiteral("\\/:*?\"<>|=").contains(c) || c.isSpace())
            c = u'_';
    }
    return (out.isEmpty() ? QStringLiteral("Disziplin") : out) + QStringLiteral(".pdt");
}

}  // namespace

TSaveDiscTemplateForm::TSaveDiscTemplateForm(QWidget* parent)
    : TTemplateFileForm(roles::SaveDiscTemplateForm, QStringLiteral("Disziplinvorlage exportieren"),
                        QStringLiteral("Exportieren..."), QStringLiteral("ExportButton"), parent),
      ListView1(
          makeList(QStringLiteral("ListView1"),
                   {QStringLiteral("Element"), QStringLiteral("ID"),
                    QStringLiteral("Angeboten als"), QStringLiteral("Zusätzlich anbieten als")})) {
    // Rows are made editable in fill(); exportToFile() reads only the kNewLabelColumn text.
    ListView1->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::SelectedClicked);
    auto* memo = new QLabel(
        QStringLiteral("Die Disziplin wird mit ihren Ergebnis-Aggregatoren und den verwendeten "
                       "Veranstaltungsparametern gespeichert. Ergebnisse, die Gesamtwertungen "
                       "verwenden sollen, können unter einer Bezeichnung angeboten werden."),
        this);
    memo->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo);
    layout->addWidget(ListView1, 1);
    layout->addLayout(statusRow());
    resize(560, 360);
    // The bool result of exportToFile() is dropped here; it serves direct callers.
    connect(actionButton(), &QPushButton::clicked, this, [this] { exportToFile(); });
}

void TSaveDiscTemplateForm::exportDiscipline(int disciplineId) {
    disciplineId_ = disciplineId;
    // The old export is dropped before the form is shown, so fill() leaves the list empty and the
    // button disabled until the new answer arrives.
    exported_.reset();
    fill();
    show();
    reloadFormData(false);
}

void TSaveDiscTemplateForm::reloadData() {
    // With no discipline chosen nothing is sent; only the status says so.
    if (disciplineId_ == 0) {
        StatusLabel->setText(QStringLiteral("Keine Disziplin gewählt."));
        return;
    }
    auto request = std::make_unique<TemplateCommands::Request>();
    request->kind = TemplateCommands::Kind::ReadDiscipline;
    request->eventId = getCompetitionId(false);
    request->disciplineId = disciplineId_;
    StatusLabel->setText(QStringLiteral("Lade..."));
    // Stays disabled until finished() refills the list, because fill() enables it only when a
    // discipline is loaded.
    actionButton()->setEnabled(false);
    send(std::move(request), tm_readonly);
}

void TSaveDiscTemplateForm::unload() {
    disciplineId_ = 0;
    exported_.reset();
    fill();
    StatusLabel->clear();
}

void TSaveDiscTemplateForm::fill() {
    ListView1->clear();
    actionButton()->setEnabled(exported_ && exported_->discipline());
    if (!exported_ || !exported_->discipline())
        return;
    // The discipline comes first, then its aggregators in the order disciplineAggregators() gives
    // them.
    std::vector<int> rows{exported_->discipline()->DisciplinID};
    for (int id : exported_->disciplineAggregators())
        rows.push_back(id);
    for (int id : rows) {
        // Dereferences find() without a check, so every listed id must be present in exported_.
        const ExportProvider& p = *exported_->find(id);
        auto* item = new QTreeWidgetItem(
            ListView1,
            {p.discipline ? p.label : QStringLiteral("    ") + p.label, QString::number(p.id),
             p.outputLabels.join(QStringLiteral(", ")), QString()});
        item->setData(0, Qt::UserRole, p.id);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
}

bool TSaveDiscTemplateForm::exportToFile() {
    if (!exported_ || !exported_->discipline())
        return false;
    QHash<int, QString> offered;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ListView1->topLevelItem(i);
        // Labels are trimmed, and blank ones are left out, so a row with only spaces offers
        // nothing new.
        const QString label = item->text(kNewLabelColumn).trimmed();
        if (!label.isEmpty())
            offered.insert(item->data(0, Qt::UserRole).toInt(), label);
    }
    // The same offered map feeds both the template XML and the label links, so the file and the
    // stored labels agree. The lambda captures by reference and must only run while this call
    // lasts.
    return saveTemplate(
        proposedFileName(exported_->discipline()->Name),
        QStringLiteral("Disziplinvorlagen (*.pdt)"), QStringLiteral("pdt"),
        [&] { return templates::TTemplateFile::toXml(exported_->disciplineTemplate(offered)); },
        exported_, exported_->disciplineLinks(offered));
}

void TSaveDiscTemplateForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                                     int exceptionId, const QStringList& parameters) {
    const TemplateCommands::Response* answer =
        answerOf(response.get(), error, exceptionId, parameters);
    // A null answer means answerOf() found no usable response, so nothing changes.
    if (answer == nullptr)
        return;
    if (answer->request.kind == TemplateCommands::Kind::StoreLabels) {
        // The labels now stored are the ones offered from here on.
        reloadFormData(false);
        return;
    }
    // An answer for another discipline, for example one still in flight after a switch, is dropped
    // so it cannot overwrite the current rows.
    if (answer->request.disciplineId != disciplineId_)
        return;
    refill([&] {
        exported_ = answer->exported;
        fill();
    });
}

}  // namespace plj::client::parameters
