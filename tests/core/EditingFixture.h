#pragma once

#include "tests/core/InputSceneFixture.h"

namespace editing_test {

/// The game scene driven through injected input, once the shop is built and the first load has
/// run, with every pop-up closed, so that presses reach the field.
class EditingTest : public input_test::InputSceneTest {
protected:
    using InputSceneTest::InputSceneTest;

    void SetUp() override {
        InputSceneTest::SetUp();
        ASSERT_TRUE(game->firstLoadDone());
        game->CloseAllPanels();
        Frame();
    }
};

}  // namespace editing_test
