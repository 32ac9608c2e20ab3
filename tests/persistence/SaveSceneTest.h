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
        auto started = session.Start(0.1);
        if (!started.ok()) throw std::runtime_error(started.error());
        game = *started;
    }
};

}  // namespace persistence_test
