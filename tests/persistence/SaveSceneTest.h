#pragma once

#include <stdexcept>

#include "tests/core/GameSceneFixture.h"

namespace persistence_test {

/// The game scene, started until its shop is built and its first load has run.
class SaveSceneTest : public core_test::GameSceneTest {
protected:
    /// Loads the scene and runs it until the first load is done; a scene that does not load
    /// fails the test at once instead of leaving game empty.
    void Start() {
        Load();
        if (!game) throw std::runtime_error("the game scene did not load");
        for (int frame = 0; frame < 600 && !game->firstLoadDone(); ++frame) engine.RunFrame(0.1);
        if (!game->firstLoadDone()) throw std::runtime_error("the first load never ran");
    }
};

}  // namespace persistence_test
