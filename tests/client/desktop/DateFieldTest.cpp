// Dates typed in the German form TT.MM.JJJJ into the date fields (an empty descriptive field
// such as "Meldeschluss", a filled event date), and the calendar of an empty field.
#include "DesktopKeys.h"
#include "ScriptedPrompter.h"
#include "WaitFor.h"
#include "client/connect/TMetaDataField.h"
#include "client/shell/TDateEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace plj::client::test {
namespace {

// A date entry with a fixed ID; only the label differs between uses.
MetaDataEntry dateEntry(const QString& label) {
    MetaDataEntry entry;
    entry.id = QStringLiteral("Deadline");
    entry.label = label;
    entry.kind = MetaDataEntry::Kind::Date;
    return entry;
}

// A window with an empty "Meldeschluss" field and a filled date field.
class DateFieldTest : public testing::Test {
protected:
    // The layout and both fields are children of window_, so resetting window_ deletes them.
    // deadline_ starts with an empty value.
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        deadline_ =
            new TMetaDataField(dateEntry(QStringLiteral("Meldeschluss")), QString(), window_.get());
        filled_ = new TDateEdit(window_.get());
        // The calendar case below expects this field to open at December 2026.
        filled_->setDate(QDate(2026, 12, 13));
        layout->addWidget(deadline_);
        layout->addWidget(filled_);
    }

    std::unique_ptr<QWidget> window_;
    TMetaDataField* deadline_ = nullptr;
    TDateEdit* filled_ = nullptr;
};

TEST_F(DateFieldTest, TypedGermanDatesAreTakenInEmptyAndFilledFields) {
    PLJ_REQUIRE_X_DISPLAY();
    ASSERT_TRUE(showActive(window_.get()));
    // A date entry must produce a TDateEdit editor, or the test stops here.
    auto* empty = qobject_cast<TDateEdit*>(deadline_->editor());
    ASSERT_NE(empty, nullptr);
    ASSERT_TRUE(empty->isEmpty());
    EXPECT_EQ(deadline_->valueText(), QString());

    struct Case {
        const char* name;
        TDateEdit* field;
        QString typed;
        QDate stored;
    };
    // The cases share fields and run in order. The fourth leaves 5.7.2028 in filled_, with "28"
    // read as 2028. The fifth expects that date to remain, because 31.02.2030 is not a date.
    const Case cases[] = {
        {"empty field", empty, QStringLiteral("15.06.2027"), QDate(2027, 6, 15)},
        {"filled field", filled_, QStringLiteral("01.03.2028"), QDate(2028, 3, 1)},
        {"day and month of one digit", filled_, QStringLiteral("3.4.2029"), QDate(2029, 4, 3)},
        {"two-digit year, taken on leaving", filled_, QStringLiteral("5.7.28"), QDate(2028, 7, 5)},
        {"no such day: the date stays", filled_, QStringLiteral("31.02.2030"), QDate(2028, 7, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Into the field as a user gets there: with Tab, which selects its first part.
        c.field->setFocus(Qt::TabFocusReason);
        // Keys go to the window that has focus, so typing waits up to 3000 ms for the focus to
        // arrive.
        ASSERT_TRUE(waitFor([&] { return c.field->hasFocus(); }, 3000));
        typeText(c.typed);
        // Leaving with Tab is what commits the typed text.
        pressKey(Qt::Key_Tab);
        EXPECT_EQ(c.field->date(), c.stored) << c.field->text().toStdString();
    }
    // The first case filled the empty field with 15.06.2027; its value text is the ISO form.
    EXPECT_EQ(deadline_->valueText(), QStringLiteral("2027-06-15"));
    EXPECT_TRUE(deadline_->isValid());
    EXPECT_TRUE(deadline_->isChanged());
}

TEST_F(DateFieldTest, TheCalendarOfAnEmptyFieldOpensAtTheCurrentMonth) {
    PLJ_REQUIRE_X_DISPLAY();
    ASSERT_TRUE(showActive(window_.get()));
    auto* empty = qobject_cast<TDateEdit*>(deadline_->editor());
    ASSERT_NE(empty, nullptr);
    // The current date taken here is the month the empty field's calendar is expected to show.
    const QDate today = QDate::currentDate();

    struct Case {
        const char* name;
        TDateEdit* field;
        int year;
        int month;
    };
    const Case cases[] = {
        {"empty field", empty, today.year(), today.month()},
        {"filled field", filled_, 2026, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A click on the field's arrow.
        QTest::mouseClick(
            window_->windowHandle(), Qt::LeftButton, Qt::NoModifier,
            c.field->mapTo(window_.get(), QPoint(c.field->width() - 6, c.field->height() / 2)));
        QCalendarWidget* calendar = c.field->calendarWidget();
        ASSERT_TRUE(waitFor([&] { return calendar->isVisible(); }, 3000));
        EXPECT_EQ(calendar->yearShown(), c.year);
        EXPECT_EQ(calendar->monthShown(), c.month);
        // Escape closes the calendar, and the wait makes sure it is hidden before the next case
        // clicks.
        pressKey(Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&] { return !calendar->isVisible(); }, 3000));
    }
    // Only looked at: the empty field is still empty.
    EXPECT_TRUE(empty->isEmpty());
}

}  // namespace
}  // namespace plj::client::test
