/*
 * Lines up two pieces end to end by subtracting the entrance's offset from the exit's position.
 */
#include "pieces/Chaining.h"

#include "engine/scene/GameObject.h"
#include "pieces/SlideScript.h"

namespace tumblewick {

std::optional<engine::Vec3> ChainAfter(const SlideScript& previous, SlideScript& next) {
    const engine::GameObject& before = previous.gameObject();
    engine::GameObject& fresh = next.gameObject();
    const engine::GameObject* inBlock = fresh.FindChild("InBlock");
    const engine::GameObject* outBlock = before.FindChild("OutBlock");
    if (!inBlock || !outBlock) return std::nullopt;
    // Mirroring comes before the entrance offset is taken, so RestingOffset sees next already
    // mirrored.
    if (before.localScale().x < 0) fresh.SetLocalScale({-1, fresh.localScale().y, 0});
    const engine::Vec3 exit = before.position() + previous.RestingOffset(*outBlock);
    const engine::Vec3 entrance = next.RestingOffset(*inBlock);
    // With the exit at x 10 and an entrance offset of 2, next goes to x 8.
    return engine::Vec3{exit.x - entrance.x, exit.y - entrance.y, fresh.position().z};
}

}  // namespace tumblewick
