#pragma once

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include "core/GameScript.h"
#include "core/InputScript.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "pieces/SlideScript.h"
#include "tests/core/GameSceneFixture.h"

namespace input_test {

/// The game scene at 1280 x 720 after its first load, every pop-up closed, the camera at the
/// origin with view size 10, driven frame by frame through injected input.
class InputSceneTest : public core_test::GameSceneTest {
protected:
    static constexpr double kFrame = 1.0 / 60;
    using Feed = std::function<void(engine::InputState&)>;
    using GameSceneTest::GameSceneTest;

    void SetUp() override {
        engine.Service<engine::Graphics>().SetScreen({1280, 720}, 1);
        Start();
        // The shop builds its buttons behind a loading screen first.
        engine::GameObject* loading = engine.Find("Game")->FindChild("Loading Canvas");
        for (int i = 0; i < 600 && loading && loading->activeInHierarchy(); ++i) Frame();
        game->CloseAllPanels();
        camera().gameObject().SetPosition({0, 0, -10});
        camera().orthographicSize = 10;
        Frame();
    }

    engine::InputState& input() { return engine.Service<engine::Input>().state(); }
    engine::Camera& camera() { return *game->cameraRig.Cam; }
    float ViewSize() { return camera().orthographicSize; }
    engine::Vec3 CameraAt() { return camera().gameObject().position(); }

    /// One frame with the events fed in.
    void Frame(const Feed& feed = {}, double seconds = kFrame) {
        input().BeginFrame();
        if (feed) feed(input());
        engine.RunFrame(seconds);
    }
    /// Quiet frames for about seconds.
    void Wait(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) Frame();
    }

    /// A world point in view, on no interface and no collider, at least margin world units
    /// from every point in avoid; the test fails at once when there is none.
    engine::Vec3 BareField(std::initializer_list<engine::Vec3> avoid = {}, float margin = 4) {
        auto& events = engine.Service<engine::EventSystem>();
        for (float y = -7; y <= 7; y += 1)
            for (float x = -15; x <= 15; x += 1) {
                engine::Vec3 world{x, y, 0};
                bool clear = true;
                for (engine::Vec3 a : avoid)
                    clear = clear && std::abs(a.x - x) + std::abs(a.y - y) >= margin;
                // Clear around it too, so drags and drifts of a few dozen pixels stay clear.
                for (engine::Vec2 d : {engine::Vec2{0, 0}, {40, 0}, {-40, 0}, {0, 40}, {0, -40}}) {
                    engine::Vec2 s = ScreenOf(world) + d;
                    if (events.Raycast(s).gameObject) clear = false;
                }
                if (clear && OnlyTheFieldAt({x, y})) return world;
            }
        ADD_FAILURE() << "no bare field in view";
        return {};
    }

    /// Whether nothing but the field's own out-of-bounds region lies at the point.
    bool OnlyTheFieldAt(engine::Vec2 point) {
        for (engine::Collider2D* hit : engine.physics().OverlapPointAll(point))
            if (hit->gameObject().name() != "OutOfBounds") return false;
        return true;
    }

    /// The screen pixel of a world point.
    engine::Vec2 ScreenOf(engine::Vec3 world) {
        engine::Vec3 s = camera().WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // --- The mouse -----------------------------------------------------------------------------
    void MouseDown(engine::Vec2 at, int button = 0) {
        Frame([&](engine::InputState& in) {
            in.InjectMouseMove(at.x, at.y);
            in.InjectMouseButton(button, true);
        });
    }
    void MouseUp(engine::Vec2 at, int button = 0) {
        Frame([&](engine::InputState& in) {
            in.InjectMouseMove(at.x, at.y);
            in.InjectMouseButton(button, false);
        });
    }
    void MouseMove(engine::Vec2 at) {
        Frame([&](engine::InputState& in) { in.InjectMouseMove(at.x, at.y); });
    }
    void Click(engine::Vec2 at, int button = 0) {
        MouseDown(at, button);
        MouseUp(at, button);
    }

    // --- Fingers -------------------------------------------------------------------------------
    void Touch(int64_t id, engine::TouchPhase phase, engine::Vec2 at) {
        Frame([&](engine::InputState& in) { in.InjectTouch(id, phase, at.x, at.y); });
    }

    // --- Things on the field ------------------------------------------------------------------
    /// A placed piece from its template, at a world position.
    tumblewick::SlideScript& SpawnPiece(const std::string& templateName, engine::Vec3 at) {
        engine::GameObject& piece = Copy("Pieces/" + templateName, at);
        auto* slide = piece.GetComponent<tumblewick::SlideScript>();
        if (!slide) slide = &piece.AddComponent<tumblewick::SlideScript>();
        Frame();
        return *slide;
    }
    /// A marble held still in the air at a world position.
    engine::GameObject& SpawnMarble(engine::Vec3 at) {
        engine::GameObject& marble = Copy("Marbles/TheBall", at);
        if (auto* body = marble.GetComponentInChildren<engine::Rigidbody2D>())
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        Frame();
        return marble;
    }

private:
    engine::GameObject& Copy(const std::string& path, engine::Vec3 at) {
        auto& resources = engine.Service<tumblewick::GameContent>().resources();
        auto loaded = resources.Load(path);
        if (!loaded.ok()) throw std::runtime_error(path + ": " + loaded.error());
        return engine::Instantiate(engine, **loaded, at, 0);
    }
};

}  // namespace input_test
