// Every catalogue entry has a template that loads and keeps the contract the rest of the game
// relies on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/scene/GameObject.h"
#include "pieces/BoosterScript.h"
#include "pieces/Catalogue.h"
#include "pieces/NubScript.h"
#include "pieces/SemiCircleScript.h"
#include "tests/pieces/PieceField.h"

namespace piecetest {
namespace {

// Takes a string_view so literals can be passed without building a string; an empty part would
// match every text.
bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// The tolerance absorbs float rounding, so 3.00004 and -3.00004 both count as whole while 2.5 does
// not.
bool IsWhole(float v) {
    return std::fabs(v - std::round(v)) < 1e-4f;
}

// The expected names are sorted but the loaded ones are not, so the test also requires LoadAll to
// return the templates in name order. Comparing whole vectors makes a missing, extra or duplicated
// template fail.
TEST(PieceTemplates, TheFolderHoldsExactlyTheCatalogue) {
    PieceField field;
    auto all = field.resources.LoadAll("Pieces/");
    ASSERT_TRUE(all) << all.error();
    std::vector<std::string> names;
    for (const auto* t : *all) names.push_back(t->name());
    std::vector<std::string> expected;
    for (const auto& page : {tumblewick::BasePage(), tumblewick::FunPage()})
        for (const auto& e : page) expected.push_back(tumblewick::TemplateName(e));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

class PieceTemplate : public testing::TestWithParam<std::string> {};

// The ASSERT checks guard pointers that later lines dereference and end the test for this code at
// once, while the EXPECT checks let one run report several faults of a template.
TEST_P(PieceTemplate, KeepsTheContract) {
    const std::string code = GetParam();
    PieceField field;
    engine::GameObject& piece = field.Place(code, {0, 0});
    const std::string& name = piece.name();
    EXPECT_EQ(piece.tag(), "slideTag");

    for (const char* trigger : {"InBlock", "OutBlock"}) {
        engine::GameObject* child = piece.FindChild(trigger);
        ASSERT_NE(child, nullptr) << name << " has no " << trigger;
        EXPECT_EQ(child->parent(), &piece) << trigger << " of " << name << " is not a direct child";
        auto* collider = child->GetComponent<engine::Collider2D>();
        ASSERT_NE(collider, nullptr) << trigger << " of " << name;
        EXPECT_TRUE(collider->isTrigger()) << trigger << " of " << name;
    }
    // Only the difference between the two ends has to be whole, not the ends themselves. With
    // InBlock at (-1.5, 2) and OutBlock at (2.5, 0) the offset is (4, -2) and passes. The loop
    // above has already established that both children exist.
    const Vec2 offset =
        (piece.FindChild("OutBlock")->position() - piece.FindChild("InBlock")->position()).xy();
    EXPECT_TRUE(IsWhole(offset.x) && IsWhole(offset.y))
        << name << ": InBlock to OutBlock is " << offset.x << ", " << offset.y;

    engine::GameObject* drag = piece.FindChild("DragCollider");
    ASSERT_NE(drag, nullptr) << name;
    EXPECT_EQ(drag->tag(), "dragTag");
    EXPECT_NE(drag->GetComponent<engine::Collider2D>(), nullptr);

    // Solid parts are on a track layer (or are the moving parts that marbles push).
    const int slide = field.engine.physics().NameToLayer("Slide Layer");
    const int secret = field.engine.physics().NameToLayer("SecretLoop Layer");
    std::vector<engine::Collider2D*> colliders;
    piece.GetComponentsInChildren(colliders, true);
    for (engine::Collider2D* c : colliders) {
        if (c->isTrigger()) continue;
        const int layer = c->gameObject().layer();
        EXPECT_TRUE(layer == slide || layer == secret)
            << name << "/" << c->gameObject().name() << " is solid on layer " << layer;
    }
    // Every region marbles push through has its push.
    std::vector<engine::GameObject*> stack{&piece};
    // Walks the piece and its whole subtree with an explicit stack, starting at the piece itself.
    // The visiting order does not matter, since no check depends on an earlier one.
    while (!stack.empty()) {
        engine::GameObject* o = stack.back();
        stack.pop_back();
        for (auto* c : o->children()) stack.push_back(c);
        const auto* trigger = o->GetComponent<engine::Collider2D>();
        const bool region = trigger && trigger->isTrigger();
        // The name is matched by substring, so a SpeedBooster region counts as a Booster too. A
        // solid collider, or an object without one, needs no script here.
        if (region && (Contains(o->name(), "Booster") || Contains(o->name(), "Elevator"))) {
            EXPECT_NE(o->GetComponent<tumblewick::BoosterScript>(), nullptr)
                << name << "/" << o->name();
        }
        // Checked one way only: an entrance needs an exit, but an exit without an entrance passes.
        if (o->name() == "SecretLoopEntrance") {
            EXPECT_NE(piece.FindDescendant("SecretLoopExit"), nullptr) << name;
        }
    }

    std::vector<engine::WheelJoint2D*> joints;
    piece.GetComponentsInChildren(joints, true);
    // The rule holds both ways: a name with a wheel motor code needs at least one joint, all with
    // the motor off, and any other name must have no joint at all.
    if (tumblewick::NameHasAnyCode(name, tumblewick::kWheelMotorCodes)) {
        EXPECT_FALSE(joints.empty()) << name << " has no wheel joint";
        for (auto* j : joints) EXPECT_FALSE(j->useMotor()) << name << ": motors start off";
    } else {
        EXPECT_TRUE(joints.empty()) << name;
    }
    if (tumblewick::NameHasAnyCode(name, tumblewick::kSpeedBoosterCodes)) {
        std::vector<engine::Renderer*> renderers;
        piece.GetComponentsInChildren(renderers, true);
        EXPECT_TRUE(std::any_of(
            renderers.begin(), renderers.end(),
            [](engine::Renderer* r) { return Contains(r->gameObject().name(), "SpeedBooster"); }))
            << name << " shows no speed booster";
    }
    if (code == "ID000") {
        EXPECT_NE(piece.FindChild("BallSpawningChild"), nullptr);
    }
    if (code == "IDF01") {
        engine::GameObject* parent = piece.FindChild("WheelParent");
        ASSERT_NE(parent, nullptr);
        ASSERT_FALSE(parent->children().empty());
        // The joint has to sit on the first child, not just somewhere under WheelParent. The
        // emptiness check comes first because there is no front element to read otherwise.
        EXPECT_NE(parent->children().front()->GetComponent<engine::WheelJoint2D>(), nullptr);
    }
    // Both nubs must share one parent, which carries the script and hangs directly under the
    // piece.
    if (code == "ID010" || code == "ID014") {
        engine::GameObject* left = piece.FindDescendant("NubLeft");
        engine::GameObject* right = piece.FindDescendant("NubRight");
        ASSERT_TRUE(left && right) << name;
        EXPECT_EQ(left->parent(), right->parent());
        EXPECT_NE(left->parent()->GetComponent<tumblewick::NubScript>(), nullptr);
        EXPECT_EQ(left->parent()->parent(), &piece);
    }
    if (code == "ID006") {
        engine::GameObject* maker = piece.FindDescendant("SemiCircleMaker");
        ASSERT_NE(maker, nullptr);
        EXPECT_NE(maker->GetComponent<tumblewick::SemiCircleScript>(), nullptr);
    }
}

std::vector<std::string> AllCodes() {
    std::vector<std::string> codes;
    for (const auto& page : {tumblewick::BasePage(), tumblewick::FunPage()})
        for (const auto& e : page) codes.emplace_back(e.code);
    return codes;
}

// gtest appends the returned code to the test name, as in
// Catalogue/PieceTemplate.KeepsTheContract/ID006. These suffixes must be unique, so a code may
// appear only once across both pages.
INSTANTIATE_TEST_SUITE_P(Catalogue, PieceTemplate, testing::ValuesIn(AllCodes()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
}  // namespace piecetest
