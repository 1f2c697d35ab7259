// The event details window's live part: the switch and the address follow the open event.
#include "CompetitionFormFixture.h"
#include "client/connect/TCompetitionForm.h"
#include "client/live/LivePublishPanel.h"
#include "client/live/LiveSwitch.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace plj::client::test {
namespace {

class CompetitionFormLiveTest : public CompetitionFormFixture {
protected:
    // Opens the event and waits until its details and its switch are loaded.
    void open(const plj::ws::CompetitionType& event) {
        SetCompetitionId(event);
        LiveSwitch* live = details->livePanel()->publishSwitch();
        // The wait also requires the switch to report the new event's ID, so a switch still idle
        // and enabled from the previous event does not end the wait early.
        ASSERT_TRUE(waitUntil([&] {
            return !details->isBusy() && !live->isBusy() && live->checkBox()->isEnabled() &&
                   live->objectId() == event.ID;
        }));
    }
};

// Opens two events one after the other in the same window, so the second half checks that the
// panel drops the first event's state.
TEST_F(CompetitionFormLiveTest, TheSwitchAndTheAddressFollowTheOpenEvent) {
    const plj::ws::CompetitionType published = createEvent();
    const plj::ws::CompetitionType hidden = createEvent();
    // Only the first event gets the published flag in its UI info; the second has none and must
    // read as unpublished.
    client().cms().setUiInfo(QStringLiteral("Comp_LivePublished"), QStringLiteral("true"),
                             published.ID, false);
    LivePublishPanel* panel = details->livePanel();

    open(published);
    EXPECT_TRUE(panel->publishSwitch()->checkBox()->isChecked());
    // The address is built from the test server's port and the opened event's ID.
    EXPECT_EQ(panel->addressLabel()->text(),
              QStringLiteral("http://127.0.0.1:%1/PLJWebClient/static/live/event/%2")
                  .arg(server().port())
                  .arg(published.ID));
    EXPECT_TRUE(panel->printButton()->isEnabled());

    // Reopening with the unpublished event: unchecked, no address, printing off.
    open(hidden);
    EXPECT_FALSE(panel->publishSwitch()->checkBox()->isChecked());
    EXPECT_TRUE(panel->addressLabel()->text().isEmpty());
    EXPECT_FALSE(panel->printButton()->isEnabled());
    EXPECT_TRUE(takeErrors().isEmpty());
}

}  // namespace
}  // namespace plj::client::test
