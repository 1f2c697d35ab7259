#include "client/parameters/TSaveDiscTemplateForm.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/platform/Prompter.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/templates/expressions/TemplateErrors.h"
#include "client/templates/files/TTemplateFile.h"

namespace plj::client::parameters {

namespace {

const QString kCaption = QStringLiteral("Disziplinvorlage exportieren");

const bool registered = WindowRegistry::registerFactory(
    {roles::SaveDiscTemplateForm, 100, [] { return std::make_unique<TSaveDiscTemplateForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

// A file name made of the discipline's name: characters that folders or shells treat
// specially become "_".
QString proposedFileName(const QString& name) {
    QString out = name.trimmed();
    for (QChar& c : out) {
        if (QStringLiteral("\\/:*?\"<>|=").contains(c) || c.isSpace())
            c = u'_';
    }
    return (out.isEmpty() ? QStringLiteral("Disziplin") : out) + QStringLiteral(".pdt");
}

}  // namespace

TSaveDiscTemplateForm::TSaveDiscTemplateForm(QWidget* parent)
    : TPLJForm(parent),
      ListView1(new QTreeWidget(this)),
      StatusLabel(new QLabel(this)),
      ExportButton(new QPushButton(QStringLiteral("Exportieren..."), this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::SaveDiscTemplateForm.name());
    setWindowTitle(kCaption);
    checkDirtyDataOnClose = false;
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({QStringLiteral("Element"), QStringLiteral("ID"),
                                QStringLiteral("Angeboten als"),
                                QStringLiteral("Zusätzlich anbieten als")});
    ListView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ListView1->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::SelectedClicked);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setWordWrap(true);
    ExportButton->setObjectName(QStringLiteral("ExportButton"));
    ExportButton->setEnabled(false);
    auto* memo = new QLabel(
        QStringLiteral("Die Disziplin wird mit ihren Ergebnis-Aggregatoren und den verwendeten "
                       "Veranstaltungsparametern gespeichert. Ergebnisse, die Gesamtwertungen "
                       "verwenden sollen, können unter einer Bezeichnung angeboten werden."),
        this);
    memo->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(StatusLabel, 1);
    buttons->addWidget(ExportButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo);
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);
    resize(560, 360);
    connect(ExportButton, &QPushButton::clicked, this, [this] { exportToFile(); });

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    CommunicationThread1->setCommandCallback(&TemplateCommands::execute);
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });
}

void TSaveDiscTemplateForm::exportDiscipline(int disciplineId) {
    disciplineId_ = disciplineId;
    exported_.reset();
    fill();
    show();
    reloadFormData(false);
}

void TSaveDiscTemplateForm::reloadData() {
    if (disciplineId_ == 0) {
        StatusLabel->setText(QStringLiteral("Keine Disziplin gewählt."));
        return;
    }
    auto request = std::make_unique<TemplateCommands::Request>();
    request->kind = TemplateCommands::Kind::ReadDiscipline;
    request->eventId = getCompetitionId(false);
    request->disciplineId = disciplineId_;
    StatusLabel->setText(QStringLiteral("Lade..."));
    ExportButton->setEnabled(false);
    CommunicationThread1->AddRequest(std::move(request), tm_readonly);
}

void TSaveDiscTemplateForm::unload() {
    disciplineId_ = 0;
    exported_.reset();
    fill();
    StatusLabel->clear();
}

void TSaveDiscTemplateForm::fill() {
    ListView1->clear();
    ExportButton->setEnabled(exported_ && exported_->discipline());
    if (!exported_ || !exported_->discipline())
        return;
    std::vector<int> rows{exported_->discipline()->DisciplinID};
    for (int id : exported_->disciplineAggregators())
        rows.push_back(id);
    for (int id : rows) {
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
        const QString label = item->text(kNewLabelColumn).trimmed();
        if (!label.isEmpty())
            offered.insert(item->data(0, Qt::UserRole).toInt(), label);
    }
    Prompter::FileRequest file;
    file.caption = kCaption;
    file.fileName = proposedFileName(exported_->discipline()->Name);
    file.filter = QStringLiteral("Disziplinvorlagen (*.pdt)");
    file.defaultSuffix = QStringLiteral("pdt");
    const std::optional<QString> chosen = prompter().saveFile(this, file);
    if (!chosen)
        return false;
    try {
        templates::TTemplateFile::write(
            *chosen, templates::TTemplateFile::toXml(exported_->disciplineTemplate(offered)));
    } catch (const templates::ETemplateError& e) {
        prompter().showMessage(this, kCaption, e.message(), Prompter::Kind::Error);
        return false;
    }
    StatusLabel->setText(
        QStringLiteral("Gespeichert unter \"%1\".").arg(QDir::toNativeSeparators(*chosen)));
    const TemplateExport::LabelLinks links = exported_->disciplineLinks(offered);
    if (!links.offered.isEmpty()) {
        auto request = std::make_unique<TemplateCommands::Request>();
        request->kind = TemplateCommands::Kind::StoreLabels;
        request->eventId = getCompetitionId(false);
        request->exported = exported_;
        request->links = links;
        CommunicationThread1->AddRequest(std::move(request), tm_readwrite);
    }
    return true;
}

void TSaveDiscTemplateForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                                     int exceptionId, const QStringList& parameters) {
    auto* answer = dynamic_cast<TemplateCommands::Response*>(response.get());
    if (!error.isEmpty() || answer == nullptr) {
        if (answer != nullptr && answer->request.kind == TemplateCommands::Kind::ReadDiscipline)
            StatusLabel->clear();
        AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
        return;
    }
    if (answer->request.kind == TemplateCommands::Kind::StoreLabels) {
        // The labels now stored are the ones offered from here on.
        reloadFormData(false);
        return;
    }
    if (answer->request.disciplineId != disciplineId_)
        return;
    const QString status = StatusLabel->text();
    exported_ = answer->exported;
    fill();
    StatusLabel->setText(status == QLatin1String("Lade...") ? QString() : status);
}

}  // namespace plj::client::parameters
