#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"

#include "engine/scene/Engine.h"
#include "tests/engine/platform/TestSupport.h"

namespace tumblewick {
class GameScript;
class TheBall;
class Wallet;
}  // namespace tumblewick

namespace marble_test {

using engine::Vec2;

/// A field with the game's physics layers, a main camera carrying the game controller and the
/// wallet, pieces placed from their templates and recorded in the piece registry, and the
/// game's marbles.
class MarbleSceneTest : public testing::Test {
protected:
    void SetUp() override;

    /// A copy of the piece template with this code, named and recorded as the spawner names and
    /// records pieces, at position (mirrored on request).
    engine::GameObject& Place(std::string_view code, Vec2 position, bool mirrored = false);
    /// A piece placed with its "InBlock" on previous's "OutBlock", as buying after a selected
    /// piece places it.
    engine::GameObject& Chain(std::string_view code, engine::GameObject& previous);
    /// A golden bonus piece at position (not a placed piece: it has no registry record).
    engine::GameObject& Bonus(Vec2 position);
    /// Sets the points a marble earns passing piece.
    void Worth(engine::GameObject& piece, double points);
    /// Adds registry records without pieces until the registry holds count records.
    void FillRegistry(int count);
    /// A marble made from the marble template at position, started.
    tumblewick::TheBall& Drop(Vec2 position);
    /// Runs frames of one physics step each for about seconds.
    void Step(float seconds);
    /// The wallet of the scene.
    tumblewick::Wallet& wallet();
    /// What crediting p points adds to the total with the wallet's boost and Jack factor.
    double Credited(double p);
    /// The texts of every earning pop-up showing now, oldest first.
    std::vector<std::string> PopUpTexts();
    /// The marbles alive, by the game's tag.
    size_t MarblesAlive();

    platform_test::LogCapture log;
    platform_test::TempFolder folder;
    engine::Engine engine;
    tumblewick::GameScript* game = nullptr;

private:
    int placed_ = 0;
};

}  // namespace marble_test
