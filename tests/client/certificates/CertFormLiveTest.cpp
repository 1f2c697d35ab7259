// The compilation window's live switch: it shows the stored state of the compilation chosen in
// the list and stores a click for that compilation only.
#include "CertFixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>

#include "client/live/LiveCollectionSwitch.h"

namespace plj::client {
namespace {

class CertFormLiveTest : public CertFixture<CertFormLiveTest> {
protected:
    // Reads the live-published flag stored for a compilation; a switched-off flag reads back as
    // empty.
    QString stored(int id) {
        return client->drs().getUiInfo(QStringLiteral("Collection_LivePublished"), id).Value;
    }
};

TEST_F(CertFormLiveTest, TheSwitchFollowsTheChosenCompilationAndStoresItsClick) {
    const int ac = builder->ageClass(QStringLiteral("Klasse 3")).AgeClassID;
    const int jump = builder->discipline(QStringLiteral("Weitsprung"), ac).DisciplinID;
    const int published = collection(QStringLiteral("Ergebnisliste"), {jump});
    const int other = collection(QStringLiteral("Urkunde"), {jump});
    // Only the first compilation is published, and it is stored on the server before the window
    // opens.
    client->cms().setUiInfo(QStringLiteral("Collection_LivePublished"), QStringLiteral("true"),
                            published, false);
    showCertForm();
    auto* live = certForm->findChild<LiveCollectionSwitch*>();
    ASSERT_NE(live, nullptr);
    QCheckBox* box = live->checkBox();
    ASSERT_EQ(certForm->compilationList()->count(), 2);

    // Going to row 0, then 1, then back to 0 checks that the switch reloads on every choice; each
    // time it must be idle and enabled before it is read.
    for (int row : {0, 1, 0}) {
        ASSERT_TRUE(certForm->selectCompilation(row));
        ASSERT_TRUE(waitFor([&] { return !live->isBusy() && box->isEnabled(); }));
        EXPECT_EQ(live->objectId(), certForm->currentId());
        EXPECT_EQ(box->isChecked(), certForm->currentId() == published) << "row " << row;
    }
    // The list order is not assumed: if the loop did not end on the other compilation, row 1 must
    // be it.
    if (certForm->currentId() != other) {
        ASSERT_TRUE(certForm->selectCompilation(1));
    }
    ASSERT_EQ(certForm->currentId(), other);
    ASSERT_TRUE(waitFor([&] { return !live->isBusy() && box->isEnabled(); }));
    // Switching on the other compilation must leave the published one's flag untouched, and
    // switching it off clears only its own value.
    box->click();
    ASSERT_TRUE(waitFor([&] { return !live->isBusy() && box->isEnabled(); }));
    EXPECT_EQ(stored(other), QStringLiteral("true"));
    EXPECT_EQ(stored(published), QStringLiteral("true"));
    box->click();
    ASSERT_TRUE(waitFor([&] { return !live->isBusy() && box->isEnabled(); }));
    EXPECT_EQ(stored(other), QString());
    EXPECT_EQ(stored(published), QStringLiteral("true"));
    EXPECT_EQ(errorCount(), 0);
}

}  // namespace
}  // namespace plj::client
