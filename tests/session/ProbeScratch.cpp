/*
 * Buys a dispenser and a slide, runs 300 frames (five seconds at 60 per second) and prints the
 * state of each marble per frame, for reading by eye; the test body asserts nothing.
 */
#include <cstdio>
#include "marbles/TheBall.h"
#include "engine/scene/GameObject.h"
#include "tests/shop/ShopFixture.h"
namespace {
using shop_test::ShopTest;
TEST_F(ShopTest, Probe) {
    Buy("ID000");
    Buy("ID002");
    for (int f = 0; f < 60 * 5; ++f) {
        engine.RunFrame(1.0 / 60);
        for (engine::GameObject* m : engine.FindGameObjectsWithTag("ballTag")) {
            auto* b = m->GetComponent<tumblewick::TheBall>();
            if (!b) continue;
            std::string l;
            // Shortens entries to five characters, so "ID002_x" prints as "ID002,".
            for (auto& e : b->bList) if (!e.empty()) l += e.substr(0, 5) + ",";
            std::printf("t=%.3f %s y=%.3f x=%.3f cd=%.3f list=%s pts=%.1f\n", engine.time().time,
                        m->name().c_str(), m->position().y, m->position().x, b->pointCooldown,
                        l.c_str(), wallet->totalPoints);
        }
    }
}
}  // namespace
