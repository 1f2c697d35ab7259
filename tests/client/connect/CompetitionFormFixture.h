#pragma once

#include <memory>

#include "ConnectFixture.h"
#include "client/connect/TCompetitionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client::test {

// The connected windows with the event details window registered in its role.
class CompetitionFormFixture : public ConnectTest {
protected:
    void SetUp() override {
        ConnectTest::SetUp();
        makeWindows();
        auto form = std::make_unique<TCompetitionForm>();
        details = form.get();
        WindowRegistry::instance().adopt(roles::CompetitionForm, std::move(form));
    }

    TCompetitionForm* details = nullptr;
};

}  // namespace plj::client::test
