/*
 * Walks a window's QObject tree and passes each caption-like text through replaceLanguageString.
 * replaceLanguageLables uses localised_ so the walk runs at most once per window, whether it is
 * reached by a direct call or by the first showEvent. replaceComponentLables itself has no such
 * guard and localises again each time it is called.
 */
#include "client/shell/TLanguageForm.h"

#include "client/shell/Language.h"

#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBox>
#include <QTreeWidget>

namespace plj::client {

TLanguageForm::TLanguageForm(QWidget* parent) : QWidget(parent, Qt::Window) {}

void TLanguageForm::replaceLanguageLables() {
    if (localised_) {
        return;
    }
    localised_ = true;
    replaceComponentLables(this);
}

void TLanguageForm::showEvent(QShowEvent* event) {
    replaceLanguageLables();
    // Texts are replaced before the base handler runs, so the window is first painted with the
    // localised words.
    QWidget::showEvent(event);
}

void TLanguageForm::replaceComponentLables(QObject* component) {
    // Children first, in order, as the window was built.
    for (QObject* child : component->children()) {
        // The recursion goes as deep as the nesting does, and each object's children are handled
        // before the object itself.
        replaceComponentLables(child);
    }
    auto localise = [](const QString& text) { return replaceLanguageString(text); };

    // This is a separate test rather than part of the chain below, so a top-level widget,
    // including the form itself, gets its title localised as well as any text branch that matches.
    if (auto* widget = qobject_cast<QWidget*>(component); widget && widget->isWindow()) {
        widget->setWindowTitle(localise(widget->windowTitle()));
    }
    // The first matching cast wins, so each object takes at most one of these branches.
    // QAbstractButton covers push buttons, check boxes and radio buttons.
    if (auto* button = qobject_cast<QAbstractButton*>(component)) {
        button->setText(localise(button->text()));
    } else if (auto* label = qobject_cast<QLabel*>(component)) {
        label->setText(localise(label->text()));
    } else if (auto* group = qobject_cast<QGroupBox*>(component)) {
        group->setTitle(localise(group->title()));
    } else if (auto* action = qobject_cast<QAction*>(component)) {
        action->setText(localise(action->text()));
    } else if (auto* menu = qobject_cast<QMenu*>(component)) {
        menu->setTitle(localise(menu->title()));
    } else if (auto* dock = qobject_cast<QDockWidget*>(component)) {
        dock->setWindowTitle(localise(dock->windowTitle()));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(component)) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setTabText(i, localise(tabs->tabText(i)));
        }
    } else if (auto* box = qobject_cast<QToolBox*>(component)) {
        for (int i = 0; i < box->count(); ++i) {
            box->setItemText(i, localise(box->itemText(i)));
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(component)) {
        plain->setPlainText(localise(plain->toPlainText()));
    } else if (auto* edit = qobject_cast<QTextEdit*>(component)) {
        if (edit->acceptRichText()) {
            // Rich text goes through its HTML, so placeholders are replaced and the formatting is
            // kept.
            edit->setHtml(localise(edit->toHtml()));
        } else {
            edit->setPlainText(localise(edit->toPlainText()));
        }
    } else if (auto* tree = qobject_cast<QTreeWidget*>(component)) {
        // Only header captions are localised; the item rows are left untouched.
        if (QTreeWidgetItem* header = tree->headerItem()) {
            for (int i = 0; i < header->columnCount(); ++i) {
                header->setText(i, localise(header->text(i)));
            }
        }
    } else if (auto* table = qobject_cast<QTableWidget*>(component)) {
        for (int i = 0; i < table->columnCount(); ++i) {
            if (QTableWidgetItem* header = table->horizontalHeaderItem(i)) {
                header->setText(localise(header->text()));
            }
        }
    }
}

}  // namespace plj::client
