#include "engine/physics/StaticPairing.h"

#include <box2d/box2d.h>

#include <vector>

namespace engine {

/// What the broad phase's pairing is given to pair the listed static shapes from the moving
/// side; the type of our own that lets that pairing be specialised.
struct StaticsPairedFromMovingSide {
    /// The listed static shapes of one body that follow each other in the list.
    struct Run {
        b2AABB box;      // their fat boxes merged
        uint32_t meets;  // the categories any of them may touch
    };

    b2ContactManager& contacts;
    const b2World& world;
    std::span<const uint32_t> layersMet;  // empty: every category may touch every other
    std::vector<Run> statics;

    uint32_t CategoriesMetBy(const b2Fixture& fixture) const {
        const uint16 category = fixture.GetFilterData().categoryBits;
        return category < layersMet.size() ? layersMet[category] : ~0u;
    }
    static bool Meets(uint32_t categories, const b2Fixture& fixture) {
        const uint16 category = fixture.GetFilterData().categoryBits;
        return category >= 32 || ((categories >> category) & 1u) != 0;
    }
};

}  // namespace engine

// Box2D's broad phase keeps its list of moved shapes to itself; a specialisation of its pairing
// for a type of our own is the one sanctioned way in. Of two shapes that both moved only one
// search makes the pair, so the static shapes lose their moved marks as they leave the list:
// the dynamic shapes' searches then pair with them.
template <>
void b2BroadPhase::UpdatePairs<engine::StaticsPairedFromMovingSide>(
    engine::StaticsPairedFromMovingSide* pairing) {
    const b2Body* run = nullptr;
    int32 kept = 0;
    for (int32 i = 0; i < m_moveCount; ++i) {
        const int32 id = m_moveBuffer[i];
        if (id == e_nullProxy) continue;
        const b2Body* body =
            static_cast<b2FixtureProxy*>(m_tree.GetUserData(id))->fixture->GetBody();
        if (body->GetType() != b2_staticBody) {
            m_moveBuffer[kept++] = id;
            continue;
        }
        m_tree.ClearMoved(id);
        const b2Fixture& fixture = *static_cast<b2FixtureProxy*>(m_tree.GetUserData(id))->fixture;
        const uint32_t meets = pairing->CategoriesMetBy(fixture);
        if (body == run) {
            pairing->statics.back().box.Combine(m_tree.GetFatAABB(id));
            pairing->statics.back().meets |= meets;
        } else {
            pairing->statics.push_back({m_tree.GetFatAABB(id), meets});
            run = body;
        }
    }
    m_moveCount = kept;
    // A run nothing may touch makes no contact, whoever searches near it: it is dropped before
    // the search below, which would otherwise test every dynamic shape against it.
    std::erase_if(pairing->statics,
                  [](const engine::StaticsPairedFromMovingSide::Run& r) { return r.meets == 0; });
    // Static shapes pair only with dynamic ones; those already listed search anyway.
    for (const b2Body* body = pairing->statics.empty() ? nullptr : pairing->world.GetBodyList();
         body; body = body->GetNext()) {
        if (body->GetType() != b2_dynamicBody || !body->IsEnabled()) continue;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                // A shape's box is the first member of its broad-phase record, which holds the id.
                const auto& proxy = reinterpret_cast<const b2FixtureProxy&>(f->GetAABB(child));
                if (m_tree.WasMoved(proxy.proxyId)) continue;
                const b2AABB& fat = m_tree.GetFatAABB(proxy.proxyId);
                for (const auto& statics : pairing->statics)
                    if (b2TestOverlap(fat, statics.box) && pairing->Meets(statics.meets, *f)) {
                        BufferMove(proxy.proxyId);
                        break;
                    }
            }
    }
    UpdatePairs(&pairing->contacts);
}

namespace engine {

void PairMovedShapesFromMovingSide(b2World& world, std::span<const uint32_t> layersMet) {
    // Box2D offers no call for pairing early; finding the new contacts is the first thing its
    // step does, and doing it early only makes the contacts the step would have made.
    auto& contacts = const_cast<b2ContactManager&>(world.GetContactManager());
    // The specialisation relies on how the 2.4 releases mark and pair moved shapes (2.4.1
    // calls itself 2.4.0).
    if (b2_version.major != 2 || b2_version.minor != 4) return contacts.FindNewContacts();
    StaticsPairedFromMovingSide pairing{contacts, world, layersMet, {}};
    contacts.m_broadPhase.UpdatePairs(&pairing);
}

}  // namespace engine
