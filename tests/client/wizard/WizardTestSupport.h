/*
 * Provides fixtures for the wizard tests. RecordingErrors takes the place of the exception dialog
 * and keeps every exception and warning in call order. WizardDriver wraps a reference to a
 * TCompSetupWizardForm so tests can read the current page, press the next button, fill metadata
 * fields, pick and remove templates, and list warning messages. The driver keeps no state beyond
 * that reference, so every query reads the wizard live, and the wizard must outlive the driver.
 */
#pragma once

// Shared by the wizard tests: a recorder standing in for the error dialog, the shipped data
// folder and small helpers to drive the wizard's pages.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include "client/connect/TMetaDataField.h"
#include "client/shell/IExceptionSink.h"
#include "client/shell/TPLJForm.h"
#include "client/wizard/TAgeClassesPageInfo.h"
#include "client/wizard/TCompMetaDataPageInfo.h"
#include "client/wizard/TCompSetupWizardForm.h"
#include "client/wizard/TTemplatePageInfo.h"
#include "client/wizard/TTemplateTab.h"
#include "client/wizard/TWizardPageInfo.h"

// The error dialog as the wizard reaches it (role ExceptionForm): records every entry.
class RecordingErrors : public plj::client::TPLJForm, public plj::client::IExceptionSink {
public:
    // One recorded call. Exceptions and warnings are appended with this same shape and no flag, so
    // an entry alone does not tell which kind it was.
    struct Entry {
        int exceptionId = 0;
        QStringList parameters;
        QString message;
        QString caption;
    };

    // Sets the object name that matches the ExceptionForm role named above.
    RecordingErrors() { setObjectName(QStringLiteral("ExceptionForm")); }
    void reloadData() override {}
    void AddException(int id, const QStringList& parameters, const QString& message,
                      const QString& caption, QWidget*) override {
        entries.append({id, parameters, message, caption});
    }
    void AddWarning(int id, const QStringList& parameters, const QString& message,
                    const QString& caption, QWidget*) override {
        entries.append({id, parameters, message, caption});
    }
    // Mixed age class warnings and message reloads are dropped, so they never appear in entries.
    void handleMixedAgeClassWarnings(const plj::ws::MixedAgeClassesWarningType&,
                                     QWidget*) override {}
    void ReloadExceptionMessages() override {}

    // Joins the entries one per line as "caption [id] message" for failure output; for example,
    // caption Fehler, id 12 and message x give "Fehler [12] x".
    QString describe() const {
        QStringList out;
        for (const Entry& e : entries)
            out << QStringLiteral("%1 [%2] %3").arg(e.caption).arg(e.exceptionId).arg(e.message);
        return out.join(u'\n');
    }

    QList<Entry> entries;
};

// The wizard's pages by what they are.
struct WizardDriver {
    plj::client::wizard::TCompSetupWizardForm& wizard;

    plj::client::wizard::TWizardPageInfo* page() const { return wizard.currentPage(); }
    // Returns an empty string when there is no current page, so assertion messages can include it
    // in any state.
    QString caption() const { return page() != nullptr ? page()->caption() : QString(); }

    // Presses "Weiter" (whatever it reads).
    void next() { wizard.NextButton->click(); }

    // ASSERT_NE in a void helper returns only from this helper, not from the calling test. An
    // unknown field id is reported as a failure, and the test carries on.
    void setField(const QString& id, const QString& value) {
        plj::client::TMetaDataField* f = wizard.metaDataPage()->field(id);
        ASSERT_NE(f, nullptr) << id.toStdString();
        f->setValueText(value);
    }

    plj::client::wizard::TTemplatePageInfo* templatePage() const {
        // Null when there is no page or the current page is not a template page, because
        // dynamic_cast of a null pointer yields null.
        return dynamic_cast<plj::client::wizard::TTemplatePageInfo*>(page());
    }
    // Each name is checked with EXPECT rather than ASSERT, so every name is tried and each one
    // that cannot be chosen is reported by name.
    void choose(const QStringList& names) {
        auto* p = templatePage();
        ASSERT_NE(p, nullptr) << "not on a template page: " << caption().toStdString();
        for (const QString& n : names)
            EXPECT_TRUE(p->choose(n)) << n.toStdString();
    }
    // Display names in the order the page's selection returns them; an empty list when not on a
    // template page.
    QStringList chosen() const {
        QStringList out;
        if (auto* p = templatePage()) {
            for (auto* w : p->selection().selected())
                out << w->displayName();
        }
        return out;
    }
    // Marks the chosen template of that name and presses the remove button.
    void remove(const QString& name) {
        auto* p = templatePage();
        ASSERT_NE(p, nullptr);
        // Selects every row whose text equals the name, so duplicates are all selected. Rows
        // already selected stay selected and are removed as well.
        QListWidget* list = p->tab()->SelectedListView;
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text() == name)
                list->item(i)->setSelected(true);
        }
        p->tab()->RemoveButton->click();
    }
    // Messages of the warning manager as "type text".
    QStringList messages() const {
        QStringList out;
        for (const auto& m : wizard.warnings().messages())
            out << QStringLiteral("%1 %2").arg(m.type()).arg(m.text());
        return out;
    }
};
