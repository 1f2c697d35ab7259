/*
 * Edits one cup item in a group box. Athletes get a form with given name, surname, gender, year of
 * birth and a table of custom column values; teams and age classes get a single name field.
 * setColumns builds the custom table rows, show loads an item and remembers its values, differs
 * compares the editors with them, and request turns the editors into a CupRequestData for saving.
 * While filling_ is set, programmatic changes do not emit edited, so only the user's edits reach
 * the caller.
 */
#include "client/cups/CupItemDetail.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cstdlib>

#include "client/cups/CupCompare.h"
#include "client/participants/AthleteDetail.h"

namespace plj::client {

using plj::ws::CupItemType;
using plj::ws::GenderType;

CupItemDetail::CupItemDetail(CupItemType itemType, QWidget* parent)
    : QGroupBox(parent),
      itemType_(itemType),
      IdLabel(new QLabel(QStringLiteral("ID: -"), this)),
      SaveButton(new QPushButton(QStringLiteral("Änderung speichern"), this)) {
    // Disabled here and on each show; nothing in this class enables it.
    SaveButton->setEnabled(false);
    // The guard matters mainly for the table: itemChanged also fires on programmatic setText,
    // whereas textEdited and activated come only from the user.
    const auto changed = [this] {
        if (!filling_)
            emit edited();
    };
    auto* grid = new QGridLayout(this);
    if (itemType == CupItemType::Athlete) {
        setTitle(QStringLiteral("Cup-%lcAth%"));
        Edit1 = new QLineEdit(this);
        Edit2 = new QLineEdit(this);
        ComboBox4 = new QComboBox(this);
        // The order of the three choices is the index that genderIndex and request use.
        ComboBox4->addItems({QStringLiteral("Keine Angabe"), QStringLiteral("Männlich"),
                             QStringLiteral("Weiblich")});
        Edit4 = new QLineEdit(this);
        Edit4->setMaxLength(AthleteDetailRules::kYearMaxLength);
        ValueListEditor1 = new QTableWidget(0, 2, this);
        ValueListEditor1->setHorizontalHeaderLabels(
            {QStringLiteral("Spalte"), QStringLiteral("Wert")});
        ValueListEditor1->horizontalHeader()->setStretchLastSection(true);
        ValueListEditor1->setEnabled(false);
        grid->addWidget(new QLabel(QStringLiteral("Vorname:"), this), 0, 0);
        grid->addWidget(Edit1, 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("Nachname:"), this), 1, 0);
        grid->addWidget(Edit2, 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Geschlecht:"), this), 2, 0);
        grid->addWidget(ComboBox4, 2, 1);
        grid->addWidget(new QLabel(QStringLiteral("Jahrgang:"), this), 3, 0);
        grid->addWidget(Edit4, 3, 1);
        // The custom value table spans the four form rows in a third column.
        grid->addWidget(ValueListEditor1, 0, 2, 4, 1);
        for (QLineEdit* e : {Edit1, Edit2, Edit4})
            connect(e, &QLineEdit::textEdited, this, changed);
        connect(ComboBox4, &QComboBox::activated, this, changed);
        connect(ValueListEditor1, &QTableWidget::itemChanged, this, changed);
    } else {
        setTitle(itemType == CupItemType::Team ? QStringLiteral("Cup-%lcTeam%")
                                               : QStringLiteral("Cup-%lcAgeClass%"));
        NameEdit = new QLineEdit(this);
        grid->addWidget(new QLabel(QStringLiteral("Name:"), this), 0, 0);
        grid->addWidget(NameEdit, 0, 1);
        connect(NameEdit, &QLineEdit::textEdited, this, changed);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(IdLabel);
    buttons->addStretch();
    buttons->addWidget(SaveButton);
    // The button row sits below all fields and spans the three columns.
    grid->addLayout(buttons, 4, 0, 1, 3);
}

int CupItemDetail::genderIndex(GenderType gender) {
    // Maps MALE to 1, FEMALE to 2 and anything else to 0, matching the combo box order.
    return gender == GenderType::MALE ? 1 : gender == GenderType::FEMALE ? 2 : 0;
}

void CupItemDetail::setColumns(const plj::ws::getCustomCupColumnsResponse& columns) {
    // Only the athlete form has the table; other kinds ignore the columns.
    if (ValueListEditor1 == nullptr)
        return;
    filling_ = true;
    ValueListEditor1->setRowCount(0);
    for (const plj::ws::CustomColumnType& c : columns) {
        const int row = ValueListEditor1->rowCount();
        ValueListEditor1->insertRow(row);
        // A "=" in a column name is replaced by "_", so "a=b" becomes "a_b". The column ID is kept
        // in the name cell's user data for reading values back.
        auto* key = new QTableWidgetItem(QString(c.Name).replace(u'=', u'_'));
        key->setFlags(key->flags() & ~Qt::ItemIsEditable);
        key->setData(Qt::UserRole, c.ID);
        ValueListEditor1->setItem(row, 0, key);
        ValueListEditor1->setItem(row, 1, new QTableWidgetItem);
    }
    // An empty column list leaves the table disabled.
    ValueListEditor1->setEnabled(!columns.empty());
    filling_ = false;
}

void CupItemDetail::show(int id, const QString& name) {
    id_ = id;
    name_ = name;
    // The id is shown without its sign, so -7 shows as "ID: 7"; 0 means no item.
    IdLabel->setText(id == 0 ? QStringLiteral("ID: -")
                             : QStringLiteral("ID: %1").arg(std::abs(id)));
    filling_ = true;
    if (NameEdit != nullptr)
        NameEdit->setText(name);
    filling_ = false;
    SaveButton->setEnabled(false);
}

// Returns the first stored value for the column, or an empty string when the athlete has none.
QString CupItemDetail::customValue(int columnId) const {
    for (const plj::ws::CustomInformationType& info : athlete_.CustomInformations) {
        if (info.Column && info.Column->ID == columnId)
            return info.Value;
    }
    return {};
}

void CupItemDetail::show(const plj::ws::CupAthleteType& athlete) {
    athlete_ = athlete;
    // The athlete path stores an empty name_; differs and request use athlete_ and the editors
    // instead. The rows must already exist from setColumns, because only existing rows are filled.
    show(athlete.AthleteID, QString());
    if (Edit1 == nullptr)
        return;
    filling_ = true;
    const auto name = athlete.Name.value_or(plj::ws::AthleteNameType{});
    Edit1->setText(name.givenName);
    Edit2->setText(name.surName);
    Edit4->setText(CupCompare::yearText(athlete.YearOfBirth));
    ComboBox4->setCurrentIndex(genderIndex(athlete.Gender));
    for (int row = 0; row < ValueListEditor1->rowCount(); ++row)
        ValueListEditor1->item(row, 1)->setText(
            customValue(ValueListEditor1->item(row, 0)->data(Qt::UserRole).toInt()));
    filling_ = false;
}

bool CupItemDetail::differs() const {
    // With no item loaded, nothing can differ.
    if (id_ == 0)
        return false;
    if (NameEdit != nullptr)
        return NameEdit->text().trimmed() != name_;
    const auto name = athlete_.Name.value_or(plj::ws::AthleteNameType{});
    // Editors are compared trimmed, and the year through yearText, so an unknown year (0) equals
    // an empty field.
    if (Edit1->text().trimmed() != name.givenName || Edit2->text().trimmed() != name.surName ||
        Edit4->text().trimmed() != CupCompare::yearText(athlete_.YearOfBirth) ||
        ComboBox4->currentIndex() != genderIndex(athlete_.Gender))
        return true;
    for (int row = 0; row < ValueListEditor1->rowCount(); ++row) {
        const int column = ValueListEditor1->item(row, 0)->data(Qt::UserRole).toInt();
        if (ValueListEditor1->item(row, 1)->text() != customValue(column))
            return true;
    }
    return false;
}

// Kind -1 means there is nothing to send. error is set only for an invalid year or when both names
// are empty, so an empty team or age class name returns -1 without a message.
CupRequestData CupItemDetail::request(QString& error) {
    CupRequestData data;
    data.itemId = id_;
    data.kind = -1;
    if (id_ == 0)
        return data;
    if (NameEdit != nullptr) {
        const QString name = NameEdit->text().trimmed();
        if (name.isEmpty())
            return data;
        NameEdit->setText(name);
        data.kind = itemType_ == CupItemType::Team ? item_ModifyTeam : item_ModifyAgeClass;
        data.name = name;
        return data;
    }
    const int year = AthleteDetailRules::parseYear(Edit4->text().trimmed());
    // parseYear signals an invalid year with a negative value.
    if (year < 0) {
        error = QStringLiteral(
            "Ungültiges Geburtsjahr. Entweder gültige Jahreszahl oder leer "
            "lassen.");
        return data;
    }
    const QString given = Edit1->text().trimmed();
    const QString sur = Edit2->text().trimmed();
    // Only both names empty is rejected; one of them may be empty.
    if (given.isEmpty() && sur.isEmpty()) {
        error = QStringLiteral("Vor - und Nachname dürfen nicht leer sein");
        return data;
    }
    // The trimmed names are written back, so the editors show what is saved.
    Edit1->setText(given);
    Edit2->setText(sur);
    plj::ws::AthleteInfoDataType info;
    info.Name = plj::ws::AthleteNameType{given, sur};
    info.YearOfBirth = year;
    info.Gender = ComboBox4->currentIndex() == 1   ? GenderType::MALE
                  : ComboBox4->currentIndex() == 2 ? GenderType::FEMALE
                                                   : GenderType::NotSpecified;
    data.kind = item_ModifyAthlete;
    data.athleteInfo = info;
    // Every row is sent, changed or not, as its column ID and current text.
    for (int row = 0; row < ValueListEditor1->rowCount(); ++row) {
        data.customValues.push_back({ValueListEditor1->item(row, 0)->data(Qt::UserRole).toInt(),
                                     ValueListEditor1->item(row, 1)->text()});
    }
    return data;
}

}  // namespace plj::client
