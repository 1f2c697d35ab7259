/*
 * Imports an evaluation template file into the open event. After the base form has read the file
 * into content_, showContent() proposes a name taken from the file name. showChoices() lists the
 * event's disciplines as check rows, and fillImport() sends the template, the name and the ticked
 * discipline ids. imported() keeps the ids of the aggregators the server made.
 */
#include "client/parameters/TLoadResultsTemplateForm.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/shell/WindowRegistry.h"
#include "client/templates/files/TTemplateFile.h"

namespace plj::client::parameters {

namespace {

// Runs during static initialisation; the constant only holds the result so the call happens.
const bool registered =
    WindowRegistry::registerFactory({roles::LoadResultsTemplateForm, 100,
                                     [] { return std::make_unique<TLoadResultsTemplateForm>(); },
                                     WindowRegistry::Stage::AtStart, true, std::nullopt});

}  // namespace

TLoadResultsTemplateForm::TLoadResultsTemplateForm(QWidget* parent)
    : TTemplateImportForm(roles::LoadResultsTemplateForm,
                          {QStringLiteral("Gesamtwertungsvorlage importieren"),
                           QStringLiteral("Gesamtwertungsvorlagen (*.prt)"),
                           QStringLiteral("Name der Gesamtwertung:"),
                           QStringLiteral("Bitte einen Namen für die Gesamtwertung angeben.")},
                          parent),
      ListView1(makeList(QStringLiteral("ListView1"),
                         {QStringLiteral("Disziplin"), QStringLiteral("ID")})) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileAndNameRows());
    layout->addWidget(new QLabel(QStringLiteral("Disziplinen der Gesamtwertung:"), this));
    layout->addWidget(ListView1, 1);
    layout->addLayout(statusRow());
    resize(480, 420);
}

// Empties the discipline list and the status but keeps the loaded template.
void TLoadResultsTemplateForm::unload() {
    ListView1->clear();
    StatusLabel->clear();
}

// Returns the UserRole ids of the ticked top-level rows in list order; it is empty when nothing is
// ticked or the list is empty.
std::vector<int> TLoadResultsTemplateForm::chosenDisciplines() const {
    std::vector<int> out;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ListView1->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            out.push_back(item->data(0, Qt::UserRole).toInt());
    }
    return out;
}

void TLoadResultsTemplateForm::readContent(const QByteArray& bytes) {
    content_ = templates::TTemplateFile::readResultsTemplate(bytes);
}

void TLoadResultsTemplateForm::showContent(const QString& fileName) {
    // completeBaseName drops only the last suffix: "Mehrkampf.U14.prt" proposes "Mehrkampf.U14".
    nameEdit()->setText(QFileInfo(fileName).completeBaseName());
}

void TLoadResultsTemplateForm::fillImport(TemplateCommands::Request& request,
                                          const QString& name) const {
    request.kind = TemplateCommands::Kind::ImportResults;
    request.results = *content_;
    request.name = name;
    // Takes the ticks as they stand when the request is built.
    request.disciplineIds = chosenDisciplines();
}

void TLoadResultsTemplateForm::showChoices(const TemplateCommands::Response& answer) {
    // Ticks survive a reload; new disciplines come ticked.
    QSet<int> unticked;
    // Unticked ids are recorded instead of ticked ones, so any id not listed before counts as
    // ticked. With rows 3 (ticked) and 5 (unticked) and an answer of 3, 5 and 7, the result is 3
    // ticked, 5 unticked and 7 ticked.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ListView1->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked)
            unticked.insert(item->data(0, Qt::UserRole).toInt());
    }
    ListView1->clear();
    for (const auto& [id, disciplineName] : answer.disciplines) {
        auto* item = new QTreeWidgetItem(ListView1, {disciplineName, QString::number(id)});
        // The ID column holds text for display; chosenDisciplines() reads this integer instead.
        item->setData(0, Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, unticked.contains(id) ? Qt::Unchecked : Qt::Checked);
    }
}

QString TLoadResultsTemplateForm::imported(const TemplateCommands::Response& answer) {
    // Cleared first, so the list holds only the last import's aggregators.
    imported_.clear();
    for (const templates::TCreatedAggregator& a : answer.created.aggregators)
        imported_.push_back(a.id);
    return QStringLiteral("Die Gesamtwertung \"%1\" wurde angelegt.").arg(answer.request.name);
}

}  // namespace plj::client::parameters
