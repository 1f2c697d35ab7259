/*
 * Builds the controls of the documentation page: a tick box for creating the documentation, a row
 * with the save location and a file button, and the list of joined documents. Every control is
 * parented to the tab, so Qt frees them with it.
 */
#include "client/wizard/TDocuCreateTab.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace plj::client::wizard {

TDocuCreateTab::TDocuCreateTab(QWidget* parent)
    : QWidget(parent),
      CreateDocuCheckBox(new QCheckBox(
          QStringLiteral(
              "PDF-Dokumentation zu den ausgewählten Disziplinen der Veranstaltung erstellen"),
          this)),
      DocuFileEdit(new QLineEdit(this)),
      ChooseFileButton(new QPushButton(QStringLiteral("..."), this)),
      DocumentListView(new QListWidget(this)) {
    // Each control gets a fixed object name, so that lookups by object name find it.
    setObjectName(QStringLiteral("DocuCreateTab"));
    CreateDocuCheckBox->setObjectName(QStringLiteral("CreateDocuCheckBox"));
    DocuFileEdit->setObjectName(QStringLiteral("DocuFileEdit"));
    ChooseFileButton->setObjectName(QStringLiteral("ChooseFileButton"));
    DocumentListView->setObjectName(QStringLiteral("DocumentListView"));
    auto* file = new QHBoxLayout;
    file->addWidget(new QLabel(QStringLiteral("Speicherort:"), this));
    // Stretch 1 lets the path field take the row's spare width, while the label and the "..."
    // button keep their natural size.
    file->addWidget(DocuFileEdit, 1);
    file->addWidget(ChooseFileButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CreateDocuCheckBox);
    layout->addLayout(file);
    layout->addWidget(new QLabel(QStringLiteral("Enthaltene Disziplinbeschreibungen:"), this));
    // Stretch 1 gives the document list the tab's spare height.
    layout->addWidget(DocumentListView, 1);
}

}  // namespace plj::client::wizard
