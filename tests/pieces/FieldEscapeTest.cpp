// Marbles dropped anywhere on a field full of pieces end well: at rest, removed through an
// "OutOfBounds" region, or out of the field (where the game removes them).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "marbles/TheBall.h"
#include "pieces/Catalogue.h"
#include "tests/pieces/PieceField.h"

namespace piecetest {
namespace {

constexpr float kHalfWidth = 100;
constexpr float kHalfHeight = 60;
constexpr int kMarblesPerPiece = 3;
constexpr float kSeconds = 120;
// Friction is all a marble rocking in an open half-pipe loses, so it settles slowly.
constexpr float kRestSpeed = 0.25f;

bool OutOfField(Vec2 p) {
    return std::fabs(p.x) > kHalfWidth || std::fabs(p.y) > kHalfHeight;
}

TEST(FieldEscape, EveryDroppedMarbleComesToRestOrLeaves) {
    PieceField field;
    // Every piece, normal and mirrored, spread over the field, and marbles dropped in and
    // around each of them.
    engine::Random random(7);
    std::vector<engine::Ref<engine::GameObject>> marbles;
    int i = 0;
    for (const auto& page : {tumblewick::BasePage(), tumblewick::FunPage()}) {
        for (const auto& e : page) {
            for (bool mirrored : {false, true}) {
                const float x = -90 + static_cast<float>(i % 10) * 20;
                const float y = 50 - static_cast<float>(i / 10) * 14;
                field.Place(e.code, {x, y}, mirrored);
                for (int m = 0; m < kMarblesPerPiece; ++m) {
                    engine::GameObject& marble =
                        field.Drop({x + random.Range(-4.0f, 4.0f), y + random.Range(-3.0f, 5.0f)});
                    // With the stuck setting on, a marble at rest stays where it came to rest.
                    marble.GetComponent<tumblewick::TheBall>()->BallGetsStuck(true);
                    marbles.emplace_back(&marble);
                }
                ++i;
            }
        }
    }

    int removed = 0, left = 0, resting = 0;
    for (float t = 0; t < kSeconds; t += 1) {
        field.Run(1);
        for (auto& m : marbles)
            if (m && OutOfField(m->position().xy())) {
                field.engine.Destroy(*m);
                ++left;
            }
    }
    std::string moving;
    for (size_t m = 0; m < marbles.size(); ++m) {
        if (!marbles[m]) {
            removed += field.records[m].outOfBounds ? 1 : 0;
            continue;
        }
        const Vec2 v = marbles[m]->GetComponent<engine::Rigidbody2D>()->velocity();
        if (v.Length() < kRestSpeed) {
            ++resting;
            continue;
        }
        const Vec2 p = marbles[m]->position().xy();
        moving += "\n  marble " + std::to_string(m) + " at " + std::to_string(p.x) + ", " +
                  std::to_string(p.y) + " speed " + std::to_string(v.Length());
    }
    EXPECT_TRUE(moving.empty()) << "still moving after " << kSeconds << " s:" << moving;
    std::printf("[ escape    ] %d left the field, %d removed, %d at rest\n", left, removed,
                resting);
}

}  // namespace
}  // namespace piecetest
