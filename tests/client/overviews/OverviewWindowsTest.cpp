// The overview printouts of the athlete, team and club windows against the real server (the
// demo event and events of their own), written as PDF files and read back with pdftotext.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QMenu>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <map>

#include "../printing/PdfChooser.h"
#include "PdfInspection.h"
#include "RecordingShellOpener.h"
#include "ServerTestSuite.h"
#include "TestClient.h"
#include "WaitFor.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/overviews/TParticipantListPrint.h"
#include "client/participants/TAthleteForm.h"
#include "client/participants/TAthleteListView.h"
#include "client/participants/TTeamMemberWarningForm.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/Language.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/teams/TClubForm.h"
#include "client/teams/TTeamForm.h"
#include "client/teams/TTeamsTreeWidget.h"

namespace plj::client {
namespace {

using namespace plj::ws;
using test::PdfWord;

using test::PdfChooser;

QString tr(const char* text) {
    return replaceLanguageString(QString::fromUtf8(text));
}

// The words of each page joined by single spaces, in pdftotext's reading order.
QStringList pageTexts(const QList<PdfWord>& words, int pages) {
    // One bucket per page, indexed by each word's page number as pdfWords reports it.
    QList<QStringList> perPage(pages);
    for (const PdfWord& word : words)
        perPage[word.page] << word.text;
    QStringList texts;
    for (const QStringList& page : perPage)
        texts << page.join(QLatin1Char(' '));
    return texts;
}

class OverviewWindowsTest : public ServerTestSuite<OverviewWindowsTest> {
public:
    // The server is started with the demo event, which the demo tests read as the first
    // competition.
    static QStringList serverArguments() { return {QStringLiteral("--seed-demo")}; }

protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("127.0.0.1:%1").arg(server->port()));
        client = std::make_unique<TestClient>(server->baseUrl());
        // The raw pointer lets each print set its own target file while the chooser itself is
        // handed over.
        auto pdfChooser = std::make_unique<PdfChooser>();
        chooser = pdfChooser.get();
        setPrintTargetChooser(std::move(pdfChooser));
        test::RecordingShellOpener::install();

        WindowRegistry& registry = WindowRegistry::instance();
        registry.adopt(roles::ExceptionForm, std::make_unique<TExceptionForm>());
        // Each form is registered under its role so that windows which look up another role find
        // it; the helper also replaces the language labels, so menu texts compare equal to tr().
        adopt<TTeamMemberWarningForm>(roles::TeamMemberWarningForm);
        athletes = adopt<TAthleteForm>(roles::AthleteForm);
        teams = adopt<TTeamForm>(roles::TeamForm);
        clubs = adopt<TClubForm>(roles::ClubForm);
        adopt<TParticipantListPrint>(roles::ParticipantListPrint);
    }

    void TearDown() override {
        // Outstanding requests finish before the forms are cleared, so no reply comes back to a
        // removed window.
        waitIdle();
        WindowRegistry::instance().clear();
        CurrentCompetition::instance().set(std::nullopt);
        setPrintTargetChooser(nullptr);
    }

    template <class Form>
    Form* adopt(WindowRole role) {
        auto form = std::make_unique<Form>();
        Form* raw = form.get();
        raw->replaceLanguageLables();
        WindowRegistry::instance().adopt(role, std::move(form));
        return raw;
    }

    // Makes the event current for every window, under a fixed name; the tests read the name only
    // through the printed headers.
    void useEvent(int id) {
        event = id;
        CompetitionType competition;
        competition.ID = id;
        competition.Name = QStringLiteral("Sportfest");
        CurrentCompetition::instance().set(competition);
    }
    void useDemoEvent() { useEvent(client->drs().getCompetitions().at(0).ID); }

    static void waitIdle() {
        // Waits until the command thread has no request running, so the lists are filled before
        // the test reads them.
        ASSERT_TRUE(waitFor([] { return TCommunicationThread::RunningRequests() == 0; }));
    }

    // Runs print with the PDF file `name` as the target; the page texts of the file.
    template <class Print>
    QStringList printed(const QString& name, Print print) {
        // The target file is set before print runs, since the chooser is asked for it while
        // printing.
        chooser->pdf = dir.filePath(name);
        print();
        int pages = 0;
        // pdfWords also returns the page count, so pages without words still get an (empty) entry.
        const auto words = test::pdfWords(chooser->pdf, &pages);
        if (!words) {
            ADD_FAILURE() << "pdftotext could not read " << name.toStdString();
            return {};
        }
        return pageTexts(*words, pages);
    }

    // Triggers the entry of the window's list context menu.
    static void triggerListEntry(QWidget* form, QTreeWidget* list, const QString& text) {
        // Opening the context menu builds it as a child of the form; the first action in any of
        // its menus with the exact text is triggered after the menu is hidden.
        emit list->customContextMenuRequested(QPoint(1, 1));
        for (QMenu* menu : form->findChildren<QMenu*>()) {
            for (QAction* action : menu->actions()) {
                if (action->text() == text) {
                    menu->hide();
                    action->trigger();
                    return;
                }
            }
        }
        // Reached only when no menu of the form has an entry with that text.
        ADD_FAILURE() << "no entry " << text.toStdString();
    }

    QTemporaryDir dir;
    std::unique_ptr<TestClient> client;
    PdfChooser* chooser = nullptr;
    int event = 0;
    TAthleteForm* athletes = nullptr;
    TTeamForm* teams = nullptr;
    TClubForm* clubs = nullptr;
};

TEST_F(OverviewWindowsTest, TheDemoPupilsAllAppearInBothAthleteOverviews) {
    useDemoEvent();
    const getAthletesResponse pupils =
        client->drs().getAthletes(event, 0, 0, 0, std::nullopt, std::nullopt, 0);
    // The demo event holds 40 pupils, and the window must have loaded all of them before printing.
    ASSERT_EQ(pupils.size(), 40U);
    athletes->show();
    waitIdle();
    ASSERT_EQ(athletes->listView()->athletes().size(), 40U);

    const QStringList overview =
        printed(QStringLiteral("alle.pdf"), [&] { athletes->printOverview(); });
    ASSERT_FALSE(overview.isEmpty());
    const QString all = overview.join(QLatin1Char(' '));
    // Each page header starts with the title, followed by the print time after " (Druck: ".
    EXPECT_TRUE(overview[0].startsWith(tr("%lcAth_joinedSubPrefix%übersicht (Druck: ")))
        << overview[0].left(80).toStdString();
    EXPECT_TRUE(all.contains(tr("Vorname Name %lcTeam% Startnr. Jahrgang Geschlecht")));
    for (const AthleteType& pupil : pupils) {
        // Each pupil appears as "given name, space, surname", as the first two columns are read in
        // order.
        EXPECT_TRUE(all.contains(pupil.Name->givenName + QLatin1Char(' ') + pupil.Name->surName))
            << pupil.Name->givenName.toStdString();
    }

    // One team per page: each team's header names its age class, school and team, and its
    // page holds exactly its pupils.
    const QStringList perTeam =
        printed(QStringLiteral("teams.pdf"), [&] { athletes->printPerTeam(); });
    const getTeamsResponse demoTeams = client->drs().getTeams(event, 0, std::nullopt, 0);
    // One page per demo team and no more, so the demo has no teamless pupils and no team that
    // overflows a page.
    ASSERT_EQ(perTeam.size(), int(demoTeams.size()));
    for (const TeamType& team : demoTeams) {
        SCOPED_TRACE(team.Name.toStdString());
        ASSERT_TRUE(team.AgeClass && team.BillingClub);
        const QString header = tr("%lcAth_joinedSubPrefix%übersicht") + QStringLiteral(" - ") +
                               team.AgeClass->Name + QStringLiteral(" - ") +
                               team.BillingClub->Name + QStringLiteral(" - ") + team.Name +
                               QStringLiteral(" (Druck: ");
        const auto page = std::find_if(perTeam.begin(), perTeam.end(), [&](const QString& text) {
            return text.startsWith(header);
        });
        ASSERT_NE(page, perTeam.end()) << header.toStdString();
        for (const AthleteType& pupil : pupils) {
            const QString name = pupil.Name->givenName + QLatin1Char(' ') + pupil.Name->surName;
            // A pupil's name is on a team's page exactly when the pupil belongs to that team.
            EXPECT_EQ(page->contains(name), pupil.Team && pupil.Team->TeamID == team.TeamID)
                << name.toStdString();
        }
    }
}

TEST_F(OverviewWindowsTest, PupilsWithoutTeamComeFirstAndALongTeamIsSplitEvenly) {
    useEvent(client->create(QStringLiteral("Aufteilung")).ID);
    AgeClassInfoType ageInfo;
    ageInfo.Name = QStringLiteral("Klasse 5");
    ageInfo.MaxTeamMembers = -1;
    const int ageClass = client->cms().createAgeClass(ageInfo, event).AgeClass->AgeClassID;
    ClubInfoDataType clubInfo;
    clubInfo.Name = QStringLiteral("Gesamtschule");
    const int club = client->das().addClub(event, clubInfo).Club->ClubId;
    const int team =
        client->das().addTeam(TeamInfoDataType{QStringLiteral("5c")}, ageClass, club).Team->TeamID;
    const auto add = [&](const QString& given, int teamId) {
        AthleteInfoDataType info;
        info.Name = AthleteNameType{given, QStringLiteral("Muster")};
        // Team id 0 adds the pupil without a team.
        client->das().addAthlete(info, teamId, event, false, 0);
    };
    for (int i = 1; i <= 25; ++i)
        add(QStringLiteral("Kind%1").arg(i, 2, 10, QLatin1Char('0')), team);
    add(QStringLiteral("Einzelgast"), 0);
    athletes->show();
    waitIdle();

    const QStringList pages =
        printed(QStringLiteral("aufteilung.pdf"), [&] { athletes->printPerTeam(); });
    // One page for the teamless pupil, then the 25 pupils of 5c split over two pages.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].startsWith(tr("%lcAth_joinedSubPrefix%übersicht - Ohne %lcTeam% (")))
        << pages[0].left(80).toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Einzelgast Muster")));
    const QString teamHeader = tr("%lcAth_joinedSubPrefix%übersicht") +
                               QStringLiteral(" - Klasse 5 - Gesamtschule - 5c (Druck: ");
    // Indexed by page number; entry 0 is never read, because the loop starts at page 1.
    const QList<int> expectedRows{0, 13, 12};
    for (int page = 1; page < 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(pages[page].startsWith(teamHeader)) << pages[page].left(80).toStdString();
        EXPECT_TRUE(pages[page].contains(QStringLiteral(", Seite %1/3)").arg(page + 1)));
        // The team pages hold 13 and 12 pupils, each page counted by the "Kind" prefix of the
        // names.
        EXPECT_EQ(pages[page].count(QStringLiteral("Kind")), expectedRows[page]);
    }
}

TEST_F(OverviewWindowsTest, TheTeamAndSchoolWindowsPrintWhatTheirListsShow) {
    useDemoEvent();
    teams->show();
    waitIdle();
    // The demo event shows 5 teams at the top level of the list.
    ASSERT_EQ(teams->listView()->topLevelItemCount(), 5);

    // The menu entry reads "-/Riegenübersicht" while the printed header reads "/Riegen-Übersicht".
    const QString teamEntry = tr("%lcTeam_joinedSubPrefix%-/Riegenübersicht");
    const QStringList all = printed(QStringLiteral("mannschaften.pdf"),
                                    [&] { triggerListEntry(teams, teams->listView(), teamEntry); });
    ASSERT_EQ(all.size(), 1);
    EXPECT_TRUE(all[0].startsWith(tr("%lcTeam%/Riegen-Übersicht (Druck: ")));
    std::map<QString, int> ageClassOf;
    for (const TeamType& team : client->drs().getTeams(event, 0, std::nullopt, 0)) {
        // A row reads team name, paying school and age class in that order, separated by spaces.
        EXPECT_TRUE(all[0].contains(team.Name + QLatin1Char(' ') + team.BillingClub->Name +
                                    QLatin1Char(' ') + team.AgeClass->Name))
            << team.Name.toStdString();
        ageClassOf[team.Name] = team.AgeClass->AgeClassID;
    }

    // Filtered by an age class: only its teams, the filter named in the header.
    QComboBox* filter = teams->ageClassFilterBox();
    const int chosen = ageClassOf.at(QStringLiteral("Lindenhof 3a"));
    // The filter is set to the age class of team "Lindenhof 3a", found by its id in the item data.
    filter->setCurrentIndex(filter->findData(chosen));
    // setCurrentIndex does not emit activated, which is the signal a user's choice sends, so it is
    // emitted by hand to reload the list.
    emit filter->activated(filter->currentIndex());
    waitIdle();
    const QString ageClassName = filter->currentText();
    const QStringList filtered = printed(QStringLiteral("gefiltert.pdf"), [&] {
        triggerListEntry(teams, teams->listView(), teamEntry);
    });
    ASSERT_EQ(filtered.size(), 1);
    EXPECT_TRUE(filtered[0].startsWith(tr("%lcTeam%/Riegen-Übersicht - %lcAgeClass% ") +
                                       ageClassName + QStringLiteral(" (Druck: ")))
        << filtered[0].left(80).toStdString();
    for (const auto& [name, ageClass] : ageClassOf) {
        // Spaces around the name keep a team name from matching inside a longer one.
        EXPECT_EQ(filtered[0].contains(QLatin1Char(' ') + name + QLatin1Char(' ')),
                  ageClass == chosen)
            << name.toStdString();
    }

    clubs->show();
    waitIdle();
    const QStringList schools = printed(QStringLiteral("schulen.pdf"), [&] {
        triggerListEntry(clubs, clubs->listView(), tr("%lcClub_joinedSubPrefix%übersicht"));
    });
    ASSERT_EQ(schools.size(), 1);
    EXPECT_TRUE(schools[0].startsWith(tr("%lcClub_joinedSubPrefix%übersicht (Druck: ")));
    // Every school of the demo event appears on the single page of the school overview.
    for (const ClubType& school : client->drs().getClubs(event))
        EXPECT_TRUE(schools[0].contains(school.Name)) << school.Name.toStdString();
}

}  // namespace
}  // namespace plj::client
