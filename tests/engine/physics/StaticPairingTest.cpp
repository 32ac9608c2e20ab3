// Pairing a long list of new and moved shapes from the moving side makes exactly the contacts
// Box2D's own pairing makes, on random worlds.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <tuple>
#include <vector>

#include "engine/physics/StaticPairing.h"

namespace {

// A contact by its shapes' numbers and children, the lower number first.
using ContactKey = std::tuple<uintptr_t, int32, uintptr_t, int32>;

// Layers as the game filters them: a shape's category is its layer, and a table says which
// layers meet. Layer 3 meets nothing (as the name tags that follow marbles).
constexpr int kLayers = 4;
constexpr std::array<uint32_t, kLayers> kLayersMet{0b0111, 0b0011, 0b0101, 0b0000};

class LayerTable final : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return (kLayersMet[a->GetFilterData().categoryBits] >> b->GetFilterData().categoryBits) &
               1u;
    }
};

class RandomWorld {
public:
    enum class Filter { BoxDefault, LayerTable };

    explicit RandomWorld(uint32_t seed, Filter filter = Filter::BoxDefault)
        : random_(seed), world_(b2Vec2(0, -10)), layered_(filter == Filter::LayerTable) {
        if (layered_) world_.SetContactFilter(&layers_);
        for (int i = 0; i < 60; ++i) AddBody(b2_dynamicBody);
        for (int i = 0; i < 6; ++i) AddBody(b2_kinematicBody);
        for (int i = 0; i < 20; ++i) AddBody(b2_staticBody);
        world_.Step(1.0f / 50, 8, 3);  // pairs what is there, as a running game has
    }

    // What a load does: many new static shapes, some bodies moved by hand, one switched off.
    void Load() {
        for (int i = 0; i < 40; ++i) AddBody(b2_staticBody);
        int n = 0;
        for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext(), ++n) {
            if (n % 7 == 0) b->SetTransform(Point(), Uniform(-3, 3));
            if (n % 23 == 5) b->SetEnabled(false);
        }
    }

    // In the order the world keeps them, which is the order they were made in.
    std::vector<ContactKey> ContactsInOrder() const {
        std::vector<ContactKey> keys;
        for (const b2Contact* c = world_.GetContactList(); c; c = c->GetNext())
            keys.push_back({Number(*c->GetFixtureA()), c->GetChildIndexA(),
                            Number(*c->GetFixtureB()), c->GetChildIndexB()});
        return keys;
    }

    std::vector<ContactKey> Contacts() const {
        std::vector<ContactKey> keys;
        for (const b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
            ContactKey key{Number(*c->GetFixtureA()), c->GetChildIndexA(),
                           Number(*c->GetFixtureB()), c->GetChildIndexB()};
            if (std::get<0>(key) > std::get<2>(key))
                key = {std::get<2>(key), std::get<3>(key), std::get<0>(key), std::get<1>(key)};
            keys.push_back(key);
        }
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    b2World& world() { return world_; }

private:
    static uintptr_t Number(const b2Fixture& f) {
        return const_cast<b2Fixture&>(f).GetUserData().pointer;
    }
    float Uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random_);
    }
    b2Vec2 Point() { return {Uniform(-12, 12), Uniform(-12, 12)}; }

    void AddBody(b2BodyType type) {
        b2BodyDef def;
        def.type = type;
        def.position = Point();
        def.angle = Uniform(-3, 3);
        def.awake = Uniform(0, 1) < 0.8f;
        b2Body* body = world_.CreateBody(&def);
        const int shapes = type == b2_staticBody ? 1 + static_cast<int>(Uniform(0, 6)) : 1;
        for (int i = 0; i < shapes; ++i) AddShape(*body, type);
    }

    void AddShape(b2Body& body, b2BodyType type) {
        b2FixtureDef def;
        def.userData.pointer = ++shapes_;
        def.isSensor = Uniform(0, 1) < 0.1f;
        // A few shapes that the default filter keeps apart.
        def.filter.categoryBits = Uniform(0, 1) < 0.2f ? 2 : 1;
        def.filter.maskBits = Uniform(0, 1) < 0.2f ? 1 : 0xffff;
        if (layered_) {
            // Many statics on the layer that meets nothing; moving shapes on every layer.
            const float pick = Uniform(0, 1);
            def.filter.categoryBits = static_cast<uint16>(
                type == b2_staticBody && pick < 0.4f ? 3 : static_cast<int>(pick * kLayers));
        }
        const float kind = Uniform(0, 1);
        const b2Vec2 at(Uniform(-2, 2), Uniform(-2, 2));
        if (type != b2_staticBody || kind < 0.3f) {
            b2CircleShape circle;
            circle.m_p = at;
            circle.m_radius = Uniform(0.1f, 0.6f);
            def.shape = &circle;
            body.CreateFixture(&def);
        } else if (kind < 0.6f) {
            b2PolygonShape box;
            box.SetAsBox(Uniform(0.2f, 2), Uniform(0.2f, 2), at, Uniform(-1, 1));
            def.shape = &box;
            body.CreateFixture(&def);
        } else if (kind < 0.8f) {
            b2EdgeShape edge;
            edge.SetTwoSided(at, at + b2Vec2(Uniform(-3, 3), Uniform(-3, 3)));
            def.shape = &edge;
            body.CreateFixture(&def);
        } else {
            std::vector<b2Vec2> points{at};
            for (int i = 0; i < 12; ++i)
                points.push_back(points.back() + b2Vec2(Uniform(0.2f, 0.5f), Uniform(-0.3f, 0.3f)));
            b2ChainShape chain;
            chain.CreateChain(points.data(), static_cast<int32>(points.size()), points[1],
                              points[points.size() - 2]);
            def.shape = &chain;
            body.CreateFixture(&def);
        }
    }

    std::mt19937 random_;
    LayerTable layers_;
    b2World world_;
    bool layered_;
    uintptr_t shapes_ = 0;
};

TEST(StaticPairing, MakesTheContactsBox2DsOwnPairingMakes) {
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        RandomWorld plain(seed);
        RandomWorld fromMovingSide(seed);
        plain.Load();
        fromMovingSide.Load();
        ASSERT_EQ(plain.Contacts(), fromMovingSide.Contacts()) << "the worlds were built alike";
        const_cast<b2ContactManager&>(plain.world().GetContactManager()).FindNewContacts();
        engine::PairMovedShapesFromMovingSide(fromMovingSide.world());
        const auto expected = plain.Contacts();
        EXPECT_GT(expected.size(), 50u);
        EXPECT_EQ(fromMovingSide.Contacts(), expected);
        // Both go on alike: the next step finds nothing left to pair.
        plain.world().Step(1.0f / 50, 8, 3);
        fromMovingSide.world().Step(1.0f / 50, 8, 3);
        EXPECT_EQ(fromMovingSide.Contacts(), plain.Contacts());
    }
}

}  // namespace

// Told which layers meet, the pairing leaves out the searches near static shapes that nothing
// may touch: it makes the same contacts as without the table, in the same order (the order the
// solver meets them in), and the same as Box2D's own pairing.
TEST(StaticPairing, ALayerTableLeavesTheContactsAndTheirOrderAlone) {
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        RandomWorld plain(seed, RandomWorld::Filter::LayerTable);
        RandomWorld untold(seed, RandomWorld::Filter::LayerTable);
        RandomWorld told(seed, RandomWorld::Filter::LayerTable);
        for (RandomWorld* w : {&plain, &untold, &told}) w->Load();
        const_cast<b2ContactManager&>(plain.world().GetContactManager()).FindNewContacts();
        engine::PairMovedShapesFromMovingSide(untold.world());
        engine::PairMovedShapesFromMovingSide(told.world(), kLayersMet);
        EXPECT_GT(untold.Contacts().size(), 15u);
        EXPECT_EQ(told.Contacts(), plain.Contacts());
        EXPECT_EQ(told.ContactsInOrder(), untold.ContactsInOrder());
        for (int step = 0; step < 3; ++step) {
            untold.world().Step(1.0f / 50, 8, 3);
            told.world().Step(1.0f / 50, 8, 3);
        }
        EXPECT_EQ(told.ContactsInOrder(), untold.ContactsInOrder());
        EXPECT_EQ(told.world().GetBodyList()->GetPosition(),
                  untold.world().GetBodyList()->GetPosition());
    }
}
