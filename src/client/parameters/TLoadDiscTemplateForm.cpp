/*
 * Imports a discipline template file. The base import form drives the steps: clearContent() drops
 * the previous file, readContent() parses the bytes into content_, and showContent() puts the
 * discipline name and its aggregator tree on screen. showChoices() fills the age-class box from
 * the server's answer. fillImport() turns content_, the chosen name and the age class into the
 * import request, and imported() records the new discipline's id.
 */
#include "client/parameters/TLoadDiscTemplateForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/shell/WindowRegistry.h"
#include "client/templates/files/TTemplateFile.h"

namespace plj::client::parameters {

namespace {

// The call runs during static initialisation of this file; the constant only exists so that the
// call is made.
const bool registered = WindowRegistry::registerFactory(
    {roles::LoadDiscTemplateForm, 100, [] { return std::make_unique<TLoadDiscTemplateForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

// Walks the tree depth-first but adds every node as a top-level row, so depth shows only as
// indentation of four spaces per level: depth 2 gives 8 spaces. The node passed in gets no row,
// only its descendants do. Nodes without AggregatorInfo leave the type and parameter columns
// empty.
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
        // Recursing right after adding the row places each child directly under its parent in the
        // flat list.
        addNodes(view, child, depth + 1);
    }
}

}  // namespace

TLoadDiscTemplateForm::TLoadDiscTemplateForm(QWidget* parent)
    : TTemplateImportForm(
          roles::LoadDiscTemplateForm,
          {QStringLiteral("Disziplinvorlage importieren"),
           QStringLiteral("Disziplinvorlagen (*.pdt)"), QStringLiteral("Disziplinname:"),
           QStringLiteral("Bitte einen Disziplinnamen angeben.")},
          parent),
      AgeClassBox(new QComboBox(this)),
      ListView1(makeList(QStringLiteral("ListView1"),
                         {QStringLiteral("Ergebnis-Aggregator"), QStringLiteral("Aggregator-Typ"),
                          QStringLiteral("Parameter")})) {
    AgeClassBox->setObjectName(QStringLiteral("AgeClassBox"));
    QFormLayout* form = fileAndNameRows();
    form->addRow(QStringLiteral("%lcAgeClass%:"), AgeClassBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ListView1, 1);
    layout->addLayout(statusRow());
    resize(520, 400);
}

// Clears only the age classes and the status; the loaded template and its rows stay.
void TLoadDiscTemplateForm::unload() {
    AgeClassBox->clear();
    StatusLabel->clear();
}

// Drops the parsed template, its rows and the proposed name, so a new file starts from nothing.
void TLoadDiscTemplateForm::clearContent() {
    content_.reset();
    ListView1->clear();
    nameEdit()->clear();
}

void TLoadDiscTemplateForm::readContent(const QByteArray& bytes) {
    content_ = templates::TTemplateFile::readDisciplineTemplate(bytes);
}

void TLoadDiscTemplateForm::showContent(const QString&) {
    // Dereferences content_ and DisciplinInfo, so a template must be loaded first. The file's own
    // name becomes the proposal the user may change.
    nameEdit()->setText(content_->DisciplinInfo->Name);
    if (content_->OutputConnections)
        addNodes(ListView1, *content_->OutputConnections, 0);
}

void TLoadDiscTemplateForm::fillImport(TemplateCommands::Request& request,
                                       const QString& name) const {
    request.kind = TemplateCommands::Kind::ImportDiscipline;
    // The whole template is copied into the request and only the copy is renamed, so content_
    // keeps the name from the file.
    request.discipline = *content_;
    request.discipline.DisciplinInfo->Name = name;
    request.ageClassId = AgeClassBox->currentData().toInt();
    // Id 0 is the "(keine)" entry, so a class name is only sent with a real age class.
    if (request.ageClassId != 0)
        request.ageClassName = AgeClassBox->currentText();
}

void TLoadDiscTemplateForm::showChoices(const TemplateCommands::Response& answer) {
    // The current choice is remembered before the box is rebuilt. If its id is gone, findData
    // gives -1 and std::max falls back to index 0, "(keine)".
    const int kept = AgeClassBox->currentData().toInt();
    AgeClassBox->clear();
    AgeClassBox->addItem(QStringLiteral("(keine)"), 0);
    for (const auto& [id, className] : answer.ageClasses)
        AgeClassBox->addItem(className, id);
    AgeClassBox->setCurrentIndex(std::max(0, AgeClassBox->findData(kept)));
}

QString TLoadDiscTemplateForm::imported(const TemplateCommands::Response& answer) {
    imported_ = answer.created.disciplineId;
    // The name comes from the echoed request, so the message shows the name the user entered and
    // not the one in the file.
    return QStringLiteral("Die Disziplin \"%1\" wurde angelegt.")
        .arg(answer.request.discipline.DisciplinInfo->Name);
}

}  // namespace plj::client::parameters
