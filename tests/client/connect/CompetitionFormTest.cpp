// The event details against the real server: the metadata fields made from the event's
// entries, saving with its checks, the fee's rounding, renaming, and the print heading.
#include "CompetitionFormFixture.h"
#include "QtPrinters.h"
#include "ScriptedPrompter.h"
#include "client/connect/TCompetitionForm.h"
#include "client/connect/TMetaDataField.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace plj::client::test {
namespace {

// Helpers to seed an event with metadata entries, wait for the form, and look up fields and the
// name the server holds.
class CompetitionFormTest : public CompetitionFormFixture {
protected:
    // An event with descriptive fields of every kind, opened.
    plj::ws::CompetitionType openEventWithFields() {
        const plj::ws::CompetitionType event = createEvent();
        plj::ws::CompetitionManagementPortType& cms = client().cms();
        // Each key holds the field's id and its label between underscores; a '*' marks it required
        // and a '!' marks it read-only, and each value starts with a kind prefix, as the field
        // checks in the first test expect.
        cms.setUiInfo(QStringLiteral("MetaData_sportartId*_Sportart*:"),
                      QStringLiteral("STRING_LEA"), event.ID, false);
        cms.setUiInfo(QStringLiteral("MetaData_geoEbeneId _Ebene :"),
                      QStringLiteral("STRING_Kreis"), event.ID, false);
        cms.setUiInfo(QStringLiteral("MetaData_anzahl _Anzahl Klassen :"),
                      QStringLiteral("NNINT_12"), event.ID, false);
        cms.setUiInfo(QStringLiteral("MetaData_meldeschluss*_Meldeschluss*:"),
                      QStringLiteral("DATE_46185"), event.ID, false);
        cms.setUiInfo(QStringLiteral("MetaData_halle !_Halle :"), QStringLiteral("BOOL_true"),
                      event.ID, false);
        cms.setUiInfo(QStringLiteral("MetaData_weite _Weite :"), QStringLiteral("FLOAT_1,5"),
                      event.ID, false);
        // Not a descriptive field: no input for it.
        cms.setUiInfo(QStringLiteral("Other_Key"), QStringLiteral("x"), event.ID, false);
        // Opened only after all entries are stored, so the first load already sees them.
        SetCompetitionId(event);
        waitLoaded();
        return event;
    }

    void waitLoaded() {
        // A fatal assertion in this void helper returns from the helper only, so the calling test
        // carries on after a timeout.
        ASSERT_TRUE(waitUntil([&] { return !details->isBusy(); }));
    }

    // Linear search by entry id; null when the form made no field for that id, as for the
    // 'Other_Key' entry.
    TMetaDataField* field(const QString& id) const {
        for (TMetaDataField* f : details->metaDataFields()) {
            if (f->entry().id == id) {
                return f;
            }
        }
        return nullptr;
    }

    // Reads the name back through a separate service call, so checks see what the server stored
    // rather than the form's text; empty when the event is absent.
    QString serverName(int id) {
        for (const plj::ws::CompetitionType& c : client().drs().getCompetitions()) {
            if (c.ID == id) {
                return c.Name;
            }
        }
        return QString();
    }
};

TEST_F(CompetitionFormTest, FieldsAreMadeFromTheEventsMetadataEntries) {
    const plj::ws::CompetitionType event = openEventWithFields();
    EXPECT_EQ(details->nameEdit()->text(), event.Name);
    EXPECT_EQ(details->dateEdit()->date(), event.Date);
    // Six of the seven stored entries get a field: 'Other_Key' has no MetaData prefix.
    ASSERT_EQ(details->metaDataFields().size(), 6);

    TMetaDataField* sport = field(QStringLiteral("sportartId"));
    ASSERT_NE(sport, nullptr);
    EXPECT_EQ(sport->label()->text(), QStringLiteral("Sportart*:"));
    EXPECT_TRUE(sport->entry().required);
    EXPECT_NE(qobject_cast<QLineEdit*>(sport->editor()), nullptr);

    TMetaDataField* deadline = field(QStringLiteral("meldeschluss"));
    ASSERT_NE(deadline, nullptr);
    ASSERT_NE(qobject_cast<QDateEdit*>(deadline->editor()), nullptr);
    // The stored day value is shown as ISO date text.
    EXPECT_EQ(deadline->valueText(), QStringLiteral("2026-06-12"));

    TMetaDataField* hall = field(QStringLiteral("halle"));
    ASSERT_NE(hall, nullptr);
    auto* check = qobject_cast<QCheckBox*>(hall->editor());
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(check->text(), QStringLiteral("ja"));
    // A read-only entry keeps its value but its editor is disabled.
    EXPECT_TRUE(hall->entry().readOnly);
    EXPECT_FALSE(check->isEnabled());

    // The label drops the space before the colon in the stored 'Anzahl Klassen :'.
    EXPECT_EQ(field(QStringLiteral("anzahl"))->label()->text(), QStringLiteral("Anzahl Klassen:"));
    EXPECT_EQ(details->getMetaDataString(QStringLiteral("anzahl")), QStringLiteral("12"));
    // An id with no entry gives an empty string rather than failing.
    EXPECT_EQ(details->getMetaDataString(QStringLiteral("fehlt")), QString());
    // The heading is built from the sport and level values, with the sport code replaced by its
    // full name.
    EXPECT_EQ(details->getPrintHeading(), QStringLiteral("Leichtathletik Kreis Finale am "));
    // Nothing edited yet, so saving is not offered.
    EXPECT_FALSE(details->saveButton()->isEnabled());
    EXPECT_TRUE(takeErrors().isEmpty());
}

TEST_F(CompetitionFormTest, ABlankNameOrAnInvalidFieldIsRefusedAndNothingIsSent) {
    const plj::ws::CompetitionType event = openEventWithFields();
    // A name of only spaces counts as blank: the button goes off, and a direct save() reports the
    // error without starting a request.
    details->nameEdit()->setText(QStringLiteral("   "));
    EXPECT_FALSE(details->saveButton()->isEnabled());
    details->save();
    EXPECT_FALSE(details->isBusy());
    EXPECT_EQ(takeErrors(), QStringList{QStringLiteral(
                                "Veranstaltungsdetails ändern: Veranstaltungsname darf nicht leer "
                                "sein")});

    details->nameEdit()->setText(event.Name);
    // A negative number and a non-number both fail the whole-number check; the button stays
    // enabled, so the field is checked only at save.
    for (const QString& bad : {QStringLiteral("-3"), QStringLiteral("x")}) {
        qobject_cast<QLineEdit*>(field(QStringLiteral("anzahl"))->editor())->setText(bad);
        EXPECT_TRUE(details->saveButton()->isEnabled());
        details->save();
        EXPECT_FALSE(details->isBusy());
        EXPECT_EQ(takeErrors(),
                  QStringList{QStringLiteral(
                      "Veranstaltungsdetails ändern: Ungültiger Wert für Zeile: Anzahl Klassen")});
    }
    // An empty optional number is fine, an empty required text is not.
    qobject_cast<QLineEdit*>(field(QStringLiteral("anzahl"))->editor())->clear();
    // getRequestFromUI(false) builds the request without sending it; an empty optional whole
    // number still yields one.
    EXPECT_TRUE(details->getRequestFromUI(false).has_value());
    // Emptying the required sport field is refused, and the message uses the label without its '*'
    // and colon.
    qobject_cast<QLineEdit*>(field(QStringLiteral("sportartId"))->editor())->clear();
    details->save();
    EXPECT_EQ(takeErrors(),
              QStringList{QStringLiteral(
                  "Veranstaltungsdetails ändern: Ungültiger Wert für Zeile: Sportart")});
    // None of the refused saves reached the server.
    EXPECT_EQ(serverName(event.ID), event.Name);
}

TEST_F(CompetitionFormTest, SavingRoundsTheFeeRenamesAndStoresTheFields) {
    const plj::ws::CompetitionType event = openEventWithFields();
    // Comma as decimal separator and three decimals, so the fee must be rounded.
    details->priceEdit()->setText(QStringLiteral("12,345"));
    // Spaces around the name are trimmed at save, as the check right after save() shows before the
    // reply is awaited.
    details->nameEdit()->setText(QStringLiteral("  ") + event.Name + QStringLiteral(" neu "));
    qobject_cast<QLineEdit*>(field(QStringLiteral("geoEbeneId"))->editor())
        ->setText(QStringLiteral("Land"));
    ASSERT_TRUE(details->saveButton()->isEnabled());
    {
        PrompterScript script;
        script->expectMessage(QStringLiteral("Veranstaltungsdetails"),
                              QStringLiteral("Änderungen gespeichert"));
        details->save();
        EXPECT_EQ(details->nameEdit()->text(), event.Name + QStringLiteral(" neu"));
        // Waits until the scripted success message has been shown and the form is idle again.
        ASSERT_TRUE(waitUntil([&] { return script->pending() == 0 && !details->isBusy(); }));
    }
    EXPECT_TRUE(takeErrors().isEmpty());
    const QString renamed = event.Name + QStringLiteral(" neu");

    // On the server, in one transaction: name, fields, and the fee as a rounded 32-bit value.
    EXPECT_EQ(serverName(event.ID), renamed);
    // 12.345 arrives as 12.35f, the value roundPrice gives for it.
    EXPECT_EQ(
        client().drs().getBillingPrice(event.ID, plj::ws::PriceType::PER_ATHLETE).billingPrice,
        12.35f);
    // The level must be found with its new value; the untouched date entry must come back with its
    // original stored value.
    bool sawLevel = false;
    for (const plj::ws::UiInfoKeyValuePair& info :
         client().drs().getUiInfos({plj::ws::UiInfoKey{QString(), event.ID}})) {
        if (info.Key && info.Key->Key == QStringLiteral("MetaData_geoEbeneId _Ebene :")) {
            EXPECT_EQ(info.Value, QStringLiteral("STRING_Land"));
            sawLevel = true;
        }
        if (info.Key && info.Key->Key == QStringLiteral("MetaData_meldeschluss*_Meldeschluss*:")) {
            EXPECT_EQ(info.Value, QStringLiteral("DATE_46185"));
        }
    }
    EXPECT_TRUE(sawLevel);

    // Reloaded: the fee with two decimals, the new name everywhere.
    EXPECT_EQ(details->priceEdit()->text(), QStringLiteral("12,35"));
    EXPECT_EQ(getCompetitionName(), renamed);
    // The main window's title takes the new name as well.
    EXPECT_EQ(main->windowTitle(), renamed + QStringLiteral(" - Talentis - Wettkampfprogramm"));
    EXPECT_FALSE(details->saveButton()->isEnabled());
}

// An event with no metadata entries: asking for the print heading returns empty, reports the
// incomplete data and starts a reload, seen as busy again; the second wait lets that reload finish
// before the error is read.
TEST_F(CompetitionFormTest, PrintingBeforeTheDetailsAreLoadedReportsAndReloads) {
    const plj::ws::CompetitionType event = createEvent();
    SetCompetitionId(event);
    waitLoaded();
    EXPECT_TRUE(details->metaDataFields().isEmpty());
    EXPECT_EQ(details->getPrintHeading(), QString());
    EXPECT_TRUE(details->isBusy());
    waitLoaded();
    const QStringList reported = takeErrors();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].startsWith(QStringLiteral(
        "Drucken: Veranstaltungsdaten für \"Talentis\"  scheinen nicht vollständig geladen")));
}

// The event is removed before it is opened, so the load finds nothing and the form is left empty
// with saving off.
TEST_F(CompetitionFormTest, AnEventThatIsGoneClearsTheWindow) {
    const plj::ws::CompetitionType event = createEvent();
    client().cms().removeCompetition(event.ID);
    SetCompetitionId(event);
    waitLoaded();
    EXPECT_TRUE(details->nameEdit()->text().isEmpty());
    EXPECT_TRUE(details->metaDataFields().isEmpty());
    EXPECT_FALSE(details->saveButton()->isEnabled());
}

}  // namespace
}  // namespace plj::client::test
