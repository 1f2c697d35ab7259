/*
 * Builds the detail box of the athletes window: a grid of eight label and field pairs, then a row
 * with the id label and the create and save buttons. User changes in any field emit edited, and
 * team or club box changes also update teamChoice_ and clubChoice_. fillTeams and fillClubs pass
 * those ids on to keep the choice across refills. showDetail and clearChoices write under signal
 * blockers, so a programmatic load emits nothing and leaves the change check to the window. The
 * event filter turns Enter into moving between fields, and in the club box into pressing save or
 * create.
 */
#include "client/participants/TAthleteDetailGroup.h"

#include "client/participants/ChoiceBoxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <utility>

namespace plj::client {

TAthleteDetailGroup::TAthleteDetailGroup(QWidget* parent)
    : QGroupBox(QStringLiteral("%lcAth%"), parent),
      GivenNameEdit(new QLineEdit(this)),
      SurNameEdit(new QLineEdit(this)),
      BibEdit(new QLineEdit(this)),
      YearEdit(new QLineEdit(this)),
      GenderBox(new QComboBox(this)),
      TeamBox(new QComboBox(this)),
      ClubBox(new QComboBox(this)),
      TeamsButton(new QPushButton(QStringLiteral("%lcTeam_pl%..."), this)),
      ClubsButton(new QPushButton(QStringLiteral("%lcClub_pl_s%..."), this)),
      BarcodeEdit(new QLineEdit(this)),
      IdLabel(new QLabel(QStringLiteral("ID: -"), this)),
      CreateButton(
          new QPushButton(QStringLiteral("Als neu%lcAth_akk_adjsuff% %lcAth_akk% anlegen"), this)),
      SaveButton(new QPushButton(QStringLiteral("Änderung speichern"), this)) {
    setObjectName(QStringLiteral("GroupBox1"));
    GivenNameEdit->setObjectName(QStringLiteral("GivenNameEdit"));
    SurNameEdit->setObjectName(QStringLiteral("SurNameEdit"));
    BibEdit->setObjectName(QStringLiteral("BibEdit"));
    YearEdit->setObjectName(QStringLiteral("YearEdit"));
    // The year field takes at most the number of characters the detail rules allow.
    YearEdit->setMaxLength(AthleteDetailRules::kYearMaxLength);
    GenderBox->setObjectName(QStringLiteral("GenderBox"));
    // The gender value is the item index (inputs reads currentIndex, showDetail sets it), so these
    // three entries must stay in the order the detail rules map.
    GenderBox->addItems(
        {QStringLiteral("Keine Angabe"), QStringLiteral("Männlich"), QStringLiteral("Weiblich")});
    TeamBox->setObjectName(QStringLiteral("TeamBox"));
    ClubBox->setObjectName(QStringLiteral("ClubBox"));
    BarcodeEdit->setObjectName(QStringLiteral("BarcodeEdit"));
    IdLabel->setObjectName(QStringLiteral("IdLabel"));
    CreateButton->setObjectName(QStringLiteral("CreateButton"));
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    // Both stay off until updateButtons finds a name.
    CreateButton->setEnabled(false);
    SaveButton->setEnabled(false);

    auto* grid = new QGridLayout(this);
    // Label and field pairs, two pairs a row.
    const std::pair<QString, QWidget*> fields[] = {
        {QStringLiteral("Vorname:"), GivenNameEdit},
        {QStringLiteral("Nachname:"), SurNameEdit},
        {QStringLiteral("Startnummer(n):"), BibEdit},
        {QStringLiteral("Jahrgang:"), YearEdit},
        {QStringLiteral("Geschlecht:"), GenderBox},
        {QStringLiteral("%lcTeam%:"), TeamBox},
        {QStringLiteral("%lcClub_us%:"), ClubBox},
        {QStringLiteral("Blanko-Barcode:"), BarcodeEdit}};
    TeamsButton->setObjectName(QStringLiteral("TeamsButton"));
    ClubsButton->setObjectName(QStringLiteral("ClubsButton"));
    int position = 0;
    for (const auto& [text, field] : fields) {
        // Two pairs per row, each pair taking a label column and a field column; position 5 (the
        // team) gives row 2, label column 2 and field column 3.
        const int row = position / 2;
        const int column = position % 2 * 2;
        grid->addWidget(new QLabel(text, this), row, column);
        // Team and club each with the button that opens their window for a choice.
        QPushButton* chooser =
            field == TeamBox ? TeamsButton : (field == ClubBox ? ClubsButton : nullptr);
        if (chooser != nullptr) {
            auto* pair = new QHBoxLayout;
            // The stretch factor lets the box take the spare width while the button keeps its
            // natural size.
            pair->addWidget(field, 1);
            pair->addWidget(chooser);
            grid->addLayout(pair, row, column + 1);
        } else {
            grid->addWidget(field, row, column + 1);
        }
        ++position;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(IdLabel);
    buttons->addStretch();
    buttons->addWidget(CreateButton);
    buttons->addWidget(SaveButton);
    // The eight pairs fill rows 0 to 3, so the id and button row sits in row 4 across all four
    // columns.
    grid->addLayout(buttons, 4, 0, 1, 4);

    for (QLineEdit* edit : {GivenNameEdit, SurNameEdit, BibEdit, YearEdit, BarcodeEdit}) {
        // textChanged also fires on setText, which is why showDetail blocks signals while it loads
        // a record.
        connect(edit, &QLineEdit::textChanged, this, &TAthleteDetailGroup::edited);
        edit->installEventFilter(this);
    }
    connect(GenderBox, &QComboBox::currentIndexChanged, this, &TAthleteDetailGroup::edited);
    // A choice the user makes is kept across reloads of the box.
    for (auto [box, choice] :
         {std::pair{TeamBox, &teamChoice_}, std::pair{ClubBox, &clubChoice_}}) {
        // Each box writes its current id into its own member through the captured pointer, so a
        // later fill can offer that id back as the choice to keep.
        connect(box, &QComboBox::currentIndexChanged, this, [this, box, choice] {
            *choice = ChoiceBoxes::chosenId(box);
            emit edited();
        });
    }
    // The boxes get the same filter as the line edits, so Enter also moves on from them.
    for (QComboBox* box : {GenderBox, TeamBox, ClubBox})
        box->installEventFilter(this);
}

// Reads the fields as they stand; team and club come as the ids ChoiceBoxes reports for the
// current entries.
AthleteDetail TAthleteDetailGroup::inputs() const {
    AthleteDetail detail;
    detail.givenName = GivenNameEdit->text();
    detail.surName = SurNameEdit->text();
    detail.barcode = BarcodeEdit->text();
    detail.bibs = BibEdit->text();
    detail.year = YearEdit->text();
    detail.genderIndex = GenderBox->currentIndex();
    detail.teamId = ChoiceBoxes::chosenId(TeamBox);
    detail.clubId = ChoiceBoxes::chosenId(ClubBox);
    return detail;
}

void TAthleteDetailGroup::showDetail(const AthleteDetail& detail, bool stored, int athleteId,
                                     const QString& newEntryBibs) {
    // Blocks every field so loading a record emits no edited signal.
    const QSignalBlocker b1(GivenNameEdit), b2(SurNameEdit), b3(BarcodeEdit), b4(YearEdit),
        b5(GenderBox), b6(BibEdit), b7(TeamBox), b8(ClubBox);
    GivenNameEdit->setText(detail.givenName);
    SurNameEdit->setText(detail.surName);
    BarcodeEdit->setText(detail.barcode);
    YearEdit->setText(detail.year);
    GenderBox->setCurrentIndex(detail.genderIndex);
    // A new entry shows "ID: -" and the given bib text, and returns before team and club are
    // touched, so the previous choices remain for the next entry.
    if (!stored) {
        // The new entry keeps the team and club choices for quick entry.
        showNewEntryId();
        BibEdit->setText(newEntryBibs);
        return;
    }
    // The id is shown without sign.
    IdLabel->setText(QStringLiteral("ID: ") + QString::number(std::abs(athleteId)));
    BibEdit->setText(detail.bibs);
    // findData gives -1 for an id the box does not offer, and max turns that into the first entry;
    // team 7 missing from the box shows entry 0.
    TeamBox->setCurrentIndex(std::max(0, TeamBox->findData(detail.teamId)));
    ClubBox->setCurrentIndex(std::max(0, ClubBox->findData(detail.clubId)));
    // The signals were blocked, so the change lambdas did not run and the stored choices are taken
    // from the boxes here.
    teamChoice_ = ChoiceBoxes::chosenId(TeamBox);
    clubChoice_ = ChoiceBoxes::chosenId(ClubBox);
}

void TAthleteDetailGroup::setNames(const QString& givenName, const QString& surName) {
    // No blockers here, so each field whose text changes emits edited.
    GivenNameEdit->setText(givenName);
    SurNameEdit->setText(surName);
}

void TAthleteDetailGroup::showNewEntryId() {
    IdLabel->setText(QStringLiteral("ID: -"));
}

void TAthleteDetailGroup::fillTeams(const ChoiceItems& items) {
    // fill returns the id that is chosen after the refill, which becomes the kept choice.
    teamChoice_ = ChoiceBoxes::fill(TeamBox, items, teamChoice_);
}

void TAthleteDetailGroup::fillClubs(const ChoiceItems& items) {
    clubChoice_ = ChoiceBoxes::fill(ClubBox, items, clubChoice_);
}

// A team or club box with no entries is disabled.
void TAthleteDetailGroup::disableEmptyBoxes() {
    if (TeamBox->count() == 0)
        TeamBox->setEnabled(false);
    if (ClubBox->count() == 0)
        ClubBox->setEnabled(false);
}

void TAthleteDetailGroup::clearChoices() {
    // The choices go to 0 first, so nothing is kept on the next refill.
    teamChoice_ = 0;
    clubChoice_ = 0;
    const QSignalBlocker b1(TeamBox), b2(ClubBox);
    // An empty box gets index -1, which shows no entry.
    TeamBox->setCurrentIndex(TeamBox->count() > 0 ? 0 : -1);
    ClubBox->setCurrentIndex(ClubBox->count() > 0 ? 0 : -1);
}

bool TAthleteDetailGroup::hasName() const {
    // Either name is enough; text of spaces only does not count.
    return !GivenNameEdit->text().trimmed().isEmpty() || !SurNameEdit->text().trimmed().isEmpty();
}

void TAthleteDetailGroup::updateButtons(bool storedWithChanges) {
    const bool named = hasName();
    // Create needs only a name; save also needs a stored athlete whose fields differ from the
    // record.
    CreateButton->setEnabled(named);
    SaveButton->setEnabled(named && storedWithChanges);
}

bool TAthleteDetailGroup::eventFilter(QObject* watched, QEvent* event) {
    // Only Return and Enter key presses are handled here; every other event passes to the group
    // box.
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QGroupBox::eventFilter(watched, event);
    QWidget* next = nullptr;
    // Enter order: given name, surname, bibs, year, gender, club; from the team box Enter goes to
    // the year.
    if (watched == GivenNameEdit)
        next = SurNameEdit;
    else if (watched == SurNameEdit)
        next = BibEdit;
    else if (watched == BibEdit)
        next = YearEdit;
    else if (watched == YearEdit)
        next = GenderBox;
    else if (watched == GenderBox)
        next = ClubBox;
    else if (watched == TeamBox)
        next = YearEdit;
    // The Enter is consumed once focus has moved, so the field does not act on it itself.
    if (next != nullptr) {
        next->setFocus();
        return true;
    }
    // In the club box Enter presses save when it is enabled, else create; it is consumed even when
    // neither button is enabled.
    if (watched == ClubBox) {
        if (SaveButton->isEnabled())
            SaveButton->click();
        else if (CreateButton->isEnabled())
            CreateButton->click();
        return true;
    }
    // Enter in the barcode field is not redirected and goes to the default handling.
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace plj::client
