/*
 * A check box and a line edit that together yield the optional version rows are compared with.
 * User edits, toggles, setVersion and setListVersion all end in validate. validate colours the
 * field, may uncheck the box, and emits changed only when the resulting version differs from the
 * last one emitted.
 */
#include "client/results/ComparisonVersionBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <limits>

namespace plj::client {

ComparisonVersionBox::ComparisonVersionBox(QWidget* parent)
    : QWidget(parent),
      CheckBox1(new QCheckBox(QStringLiteral("Geänderte Einträge seit Version"), this)),
      Edit1(new QLineEdit(this)) {
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaximumWidth(80);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CheckBox1);
    layout->addWidget(Edit1);
    layout->addStretch();
    // textEdited fires only for user typing, not for setText, so setVersion calls validate itself.
    connect(Edit1, &QLineEdit::textEdited, this, &ComparisonVersionBox::validate);
    connect(CheckBox1, &QCheckBox::toggled, this, &ComparisonVersionBox::validate);
}

void ComparisonVersionBox::setVersion(std::optional<int> version) {
    const bool compare = version && *version != std::numeric_limits<int>::max();
    {
        // Blocked so the toggle does not run validate before the text is set; validate runs once
        // afterwards.
        const QSignalBlocker block(CheckBox1);
        // Without a version the field keeps its previous text; only the box is unchecked.
        if (compare)
            Edit1->setText(QString::number(*version));
        CheckBox1->setChecked(compare);
    }
    validate();
}

void ComparisonVersionBox::setListVersion(int listVersion) {
    listVersion_ = listVersion;
    validate();
}

void ComparisonVersionBox::validate() {
    bool ok = false;
    const int version = Edit1->text().trimmed().toInt(&ok);
    QPalette palette = Edit1->palette();
    palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
    Edit1->setToolTip(QString());
    std::optional<int> compared;
    // Invalid or negative text turns red only while the box is checked or the field holds
    // something, so an empty field with an unchecked box stays plain.
    if (!ok || version < 0) {
        if (CheckBox1->isChecked() || !Edit1->text().trimmed().isEmpty()) {
            palette.setColor(QPalette::Base, Qt::red);
            Edit1->setToolTip(
                QStringLiteral("Bitte Zahl zwischen 0 und aktueller Version eingeben."));
            // Blocked so unchecking does not re-enter validate.
            const QSignalBlocker block(CheckBox1);
            CheckBox1->setChecked(false);
        }
    } else {
        // A version that is too large is only a warning and is still compared. Example: list
        // version 4 and text "7" with the box checked give yellow and changed(7).
        if (listVersion_ && version > *listVersion_) {
            palette.setColor(QPalette::Base, Qt::yellow);
            Edit1->setToolTip(
                QStringLiteral("Eingegebene Version ist größer als aktuelle Listenversion."));
        }
        if (CheckBox1->isChecked())
            compared = version;
    }
    Edit1->setPalette(palette);
    if (compared != version_) {
        version_ = compared;
        emit changed(version_);
    }
}

}  // namespace plj::client
