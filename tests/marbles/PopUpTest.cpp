/*
 * Checks the pop-up templates and the text they show, from the moment a marble spawns them until
 * they disappear. PopUpAt instantiates a template as the marble's child and calls Spawn, after
 * which the tests expect the pop-up to have no parent. Ref handles watch the objects, since a Ref
 * tests false once its object is destroyed, where a plain reference would dangle. Elapsed time
 * comes from RunFrames, so the order and lengths of those calls decide which stage of the fade is
 * being examined.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/TextRenderer.h"
#include "engine/resources/Template.h"
#include "marbles/FloatingTextScript.h"
#include "marbles/LockBallShaderScript.h"
#include "marbles/ParticleSpawner.h"
#include "services/GameContent.h"
#include "tests/marbles/MarbleFxField.h"

namespace marblefx_test {
namespace {

struct PopUpCase {
    const char* path;
    const char* text;
    float direction;  // +1 rises, -1 drops
};

// Names the case in test names and failure messages.
void PrintTo(const PopUpCase& c, std::ostream* os) {
    *os << c.path;
}

class PopUpTest : public MarbleFxField, public testing::WithParamInterface<PopUpCase> {
protected:
    // What the marble does when it earns: a copy of the pop-up template at itself, as its
    // child, told to show text.
    engine::GameObject& PopUpAt(engine::GameObject& marble, const std::string& path,
                                const std::string& text) {
        auto loaded = engine.Service<tumblewick::GameContent>().resources().Load(path);
        // A failed load is only reported here, and execution goes on to dereference the result
        // below, so the path must name an existing template.
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        engine::GameObject& popUp =
            engine::Instantiate(engine, **loaded, marble.position(), 0, &marble);
        popUp.GetComponent<tumblewick::ParticleSpawner>()->Spawn(text);
        return popUp;
    }
};

TEST_P(PopUpTest, ShowsTheAmountWhereTheMarbleEarnedAndGoesAfterTenSeconds) {
    const PopUpCase& c = GetParam();
    engine::GameObject& marble = engine.CreateObject("TheBall(Clone)");
    marble.SetPosition({2, 3, 0});
    marble.SetRotation(40);
    engine::Ref<engine::GameObject> popUp = &PopUpAt(marble, c.path, c.text);

    // The template was instantiated with the marble as parent, so a null parent shows that it was
    // detached during spawning. Without that, the marble's later movement and spin would carry the
    // text along.
    EXPECT_EQ(popUp->parent(), nullptr);
    engine::GameObject* shown = popUp->FindChild("Score Pop-Up");
    ASSERT_NE(shown, nullptr);
    auto* label = shown->GetComponent<engine::TextRenderer>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, c.text);
    EXPECT_NEAR(label->color.r, 250 / 255.0f, 1e-6f);
    EXPECT_NEAR(label->color.g, 1, 1e-6f);
    EXPECT_NEAR(label->color.b, 172 / 255.0f, 1e-6f);
    EXPECT_NEAR(label->color.a, 1, 1e-6f);
    engine::Ref<engine::GameObject> text = shown;

    // The marble rolls and spins on; the pop-up stays and its text moves only its own way.
    for (int i = 0; i < 60; ++i) {
        // Over 60 frames this moves the marble 6 units right and 3 down, to about (8, 0), far
        // enough that a pop-up still attached would fail the position checks.
        marble.SetPosition(marble.position() + engine::Vec3{0.1f, -0.05f, 0});
        marble.SetRotation(marble.rotation() + 7);
        RunFrames(1.0 / 60);
    }
    EXPECT_NEAR(popUp->position().x, 2, 1e-5f);
    EXPECT_NEAR(popUp->position().y, 3, 1e-5f);
    EXPECT_NEAR(text->position().x, 2, 1e-4f);
    // Multiplying by direction lets one check serve both templates: a drop from 3 to 1.8 gives
    // -1.2 × -1 = 1.2, which passes just as a rise to 4.2 does.
    EXPECT_GT((text->position().y - 3) * c.direction, 1.0f);
    EXPECT_NEAR(text->rotation(), 0, 1e-4f);
    EXPECT_GT(label->color.a, 0.5f);  // still readable a second later

    // The runs add up to the lifetime: 1 + 1.5 = 2.5 seconds when faded, 9.8 after the next run
    // with the pop-up still there, and 10.1 after the last, when it must be gone.
    RunFrames(1.5);
    EXPECT_LT(label->color.a, 0.01f);  // faded, out of the way of the next ones
    const engine::Vec3 settled = text->position();
    RunFrames(7.3);
    EXPECT_TRUE(popUp);
    EXPECT_EQ(text->position().y, settled.y);
    EXPECT_EQ(label->color.a, 0);
    RunFrames(0.3);
    EXPECT_FALSE(popUp);
    EXPECT_FALSE(text);
}

INSTANTIATE_TEST_SUITE_P(Templates, PopUpTest,
                         testing::Values(PopUpCase{"Shared/ParticleSpawner", "$3", 1},
                                         PopUpCase{"Shared/ParticleSpawnerDown", "$4", -1}),
                         [](const testing::TestParamInfo<PopUpCase>& info) {
                             return info.param.direction > 0 ? "Rising" : "Dropping";
                         });

TEST_F(PopUpTest, AFlungTextStaysWhereItIsWhenItsPopUpGoes) {
    engine::GameObject& marble = engine.CreateObject("TheBall(Clone)");
    engine::GameObject& popUp = PopUpAt(marble, "Shared/ParticleSpawner", "$1");
    RunFrames(0.5);
    engine::GameObject& text = *popUp.FindChild("Score Pop-Up");
    const engine::Vec3 before = text.position();
    // Fling must take the text out of its pop-up while keeping its world position, which the two
    // checks after it confirm.
    text.GetComponent<tumblewick::FloatingTextScript>()->Fling({5, 0, 0});
    EXPECT_EQ(text.parent(), nullptr);
    EXPECT_NEAR(text.position().y, before.y, 1e-5f);
    // It rises on from there, without a jump, and is not taken along when its pop-up goes.
    RunFrames(1.0 / 60);
    EXPECT_NEAR(text.position().y, before.y, 0.05f);
    engine::Ref<engine::GameObject> textRef = &text;
    // A text that was still a child would be destroyed together with the pop-up, so the surviving
    // Ref proves the separation.
    engine.Destroy(popUp);
    RunFrames(0.1);
    EXPECT_TRUE(textRef);
}

TEST_F(PopUpTest, AnOverlayOfASpinningMarbleStaysUpright) {
    engine::GameObject& marble = engine.CreateObject("TheBall(Clone)");
    engine::GameObject& overlay = engine.CreateObject("Ball Texture Sprite", &marble);
    overlay.AddComponent<tumblewick::LockBallShaderScript>();
    for (int i = 0; i < 10; ++i) {
        // As a child, the overlay would turn with the marble by 33 degrees each frame unless its
        // script cancelled the rotation every time.
        marble.SetRotation(marble.rotation() + 33);
        RunFrames(1.0 / 60);
        EXPECT_NEAR(overlay.rotation(), 0, 1e-4f);
    }
}

}  // namespace
}  // namespace marblefx_test
