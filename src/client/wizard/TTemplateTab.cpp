/*
 * Lays out a template tab: a filter box and the template list on the left, the chosen templates
 * and the remove button on the right. The remove button's caption and enabled state follow the
 * marks in the chosen list.
 */
#include "client/wizard/TTemplateTab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace plj::client::wizard {

TTemplateTab::TTemplateTab(QString noun, QString plural, QWidget* parent)
    : QWidget(parent), noun_(std::move(noun)), plural_(std::move(plural)) {
    FilterComboBox = new QComboBox(this);
    FilterComboBox->setObjectName(QStringLiteral("FilterComboBox"));
    TemplateListView = new QListWidget(this);
    TemplateListView->setObjectName(QStringLiteral("TemplateListView"));
    SelectedListView = new QListWidget(this);
    SelectedListView->setObjectName(QStringLiteral("SelectedListView"));
    // Extended selection lets several chosen templates be marked and removed together.
    SelectedListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    RemoveButton = new QPushButton(this);
    RemoveButton->setObjectName(QStringLiteral("RemoveButton"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Vorlagen:"), this), 0, 0);
    grid->addWidget(FilterComboBox, 1, 0);
    grid->addWidget(TemplateListView, 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Gewählte ") + plural_ + u':', this), 0, 1);
    // The chosen list spans rows 1 and 2, so it lines up with the filter box and the template list
    // beside it.
    grid->addWidget(SelectedListView, 1, 1, 2, 1);
    grid->addWidget(RemoveButton, 3, 1, Qt::AlignRight);
    layout_ = new QVBoxLayout(this);
    layout_->addLayout(grid, 1);
    connect(SelectedListView, &QListWidget::itemSelectionChanged, this,
            &TTemplateTab::updateRemoveButton);
    // Called once here so that the button starts with a caption and disabled, as nothing is marked
    // yet.
    updateRemoveButton();
}

QString TTemplateTab::removeCaption() const {
    const qsizetype marked = SelectedListView->selectedItems().size();
    // With noun "Auswertung", nothing marked gives "Auswertung entfernen", one mark gives
    // "Ausgewählte Auswertung entfernen", and two give "Ausgewählte Auswertungen entfernen".
    if (marked == 0)
        return noun_ + QStringLiteral(" entfernen");
    return (marked == 1 ? QStringLiteral("Ausgewählte ") + noun_
                        : QStringLiteral("Ausgewählte ") + plural_) +
           QStringLiteral(" entfernen");
}

void TTemplateTab::updateRemoveButton() {
    RemoveButton->setText(removeCaption());
    RemoveButton->setEnabled(!SelectedListView->selectedItems().isEmpty());
}

}  // namespace plj::client::wizard
