/*
 * Lays out a marble field as plain numbers, turns it into engine objects and keeps its marbles in
 * circulation. MakeMarbleField works out chevrons, walls and start places without touching an
 * engine; BuildMarbleField makes an object for each and returns the marbles' bodies.
 * RecycleFallenMarbles then compares those bodies with the field's bottom and moves the fallen
 * ones to where Respawn says. Building and recycling must use the same field, since its bounds
 * belong to its chevrons.
 */
#include "app/DemoField.h"

#include <cmath>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"

namespace tumblewick {

using engine::Vec2;

// Takes fractions of scaled indices, so marble and round alone fix the place and no random state
// is kept. With halfWidth 20 and top 0, x stays within 19 of the centre and y runs from 1 up to 4;
// marble 0 in round 0 gets (-19, 1).
Vec2 MarbleField::Respawn(int marble, int round) const {
    float u = std::fmod(0.618034f * static_cast<float>(marble * 7 + round * 13), 1.0f);
    float v = std::fmod(0.414214f * static_cast<float>(marble + round), 1.0f);
    return {(u * 2 - 1) * (halfWidth - 1), top + 1 + 3 * v};
}

MarbleField MakeMarbleField(int marbles) {
    constexpr int kRows = 15;
    constexpr int kPerRow = 10;
    constexpr float kPitch = 4;
    constexpr float kRowGap = 3;
    MarbleField field;
    field.halfWidth = kPitch * kPerRow / 2;
    field.top = 0;
    field.bottom = -kRowGap * kRows - 2;
    for (int row = 0; row < kRows; ++row)
        for (int i = 0; i < kPerRow; ++i) {
            // Even rows run from x -18 to 18 and odd ones from -16 to 20, in steps of 4. Chevrons
            // are 2 wide, so neighbours leave a gap of 2 with the next row's peak under its
            // middle.
            float x = -field.halfWidth + kPitch * (static_cast<float>(i) + (row % 2 ? 1.0f : 0.5f));
            field.chevrons.push_back(
                {{x, -kRowGap * static_cast<float>(row)}, {{-1, -0.3f}, {0, 0.3f}, {1, -0.3f}}});
        }
    // Side walls keep marbles thrown aside in the field.
    for (float side : {-1.0f, 1.0f})
        field.chevrons.push_back(
            {{side * field.halfWidth, 0}, {{0, field.top + 6}, {0, field.bottom + 1}}});
    const float spacing = 3 * MarbleField::kMarbleRadius;
    // 40 / 0.75 rounds down to 53 columns, from x -19.5 to 19.5; marble 53 opens the second row at
    // y 1.75.
    int columns = static_cast<int>(field.halfWidth * 2 / spacing);
    for (int m = 0; m < marbles; ++m)
        field.starts.push_back({-field.halfWidth + 0.5f + spacing * static_cast<float>(m % columns),
                                field.top + 1 + spacing * static_cast<float>(m / columns)});
    return field;
}

std::vector<engine::Rigidbody2D*> BuildMarbleField(engine::Engine& engine,
                                                   const MarbleField& field) {
    engine::GameObject& root = engine.CreateObject("Field");
    // Built as templates are, inside a creation scope: components awaken once their fields are
    // set, so every shape is made once.
    for (const auto& chevron : field.chevrons) {
        engine::Engine::CreationScope scope(engine);
        engine::GameObject& o = engine.CreateObject("Chevron", &root);
        o.SetLocalPosition({chevron.centre.x, chevron.centre.y, 0});
        o.AddComponent<engine::EdgeCollider2D>().SetPoints(chevron.points);
    }
    std::vector<engine::Rigidbody2D*> marbles;
    for (Vec2 start : field.starts) {
        engine::Engine::CreationScope scope(engine);
        engine::GameObject& o = engine.CreateObject("TheBall");
        o.SetPosition({start.x, start.y, 0});
        marbles.push_back(&o.AddComponent<engine::Rigidbody2D>());
        auto& circle = o.AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(MarbleField::kMarbleRadius);
        circle.SetBounciness(MarbleField::kMarbleBounciness);
    }
    return marbles;
}

void RecycleFallenMarbles(const MarbleField& field, std::span<engine::Rigidbody2D* const> marbles,
                          int round) {
    for (size_t i = 0; i < marbles.size(); ++i) {
        engine::Rigidbody2D& rb = *marbles[i];
        if (rb.position().y >= field.bottom) continue;
        Vec2 p = field.Respawn(static_cast<int>(i), round);
        rb.gameObject().SetPosition({p.x, p.y, 0});
        // Without this a recycled marble would come back in at the speed it fell out with.
        rb.SetVelocity({0, 0});
        rb.SetAngularVelocity(0);
    }
}

}  // namespace tumblewick
