/*
 * Builds the game scene the benchmarks run on, and a plain Box2D copy of its physics to compare it
 * with. GameField starts a headless session, and its build methods place pieces through the game's
 * spawner; each placement relies on the piece the game has selected, and the entrances noted along
 * the way are where TopUp later drops marbles. BareWorld copies bodies, fixtures and wheel joints
 * out of that running world once, then between steps either recycles its own marbles or takes the
 * game's state again. The free functions at the end supply iteration counts and figures read from
 * a world or the process.
 */
#include "bench/GameBenchField.h"

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "core/GameScript.h"
#include "core/SaveLoadManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/GameObject.h"
#include "marbles/BallSpawnerScript.h"
#include "marbles/TheBall.h"
#include "pieces/Catalogue.h"
#include "pieces/PieceSpawner.h"
#include "pieces/SlideScript.h"
#include "services/GameContent.h"
#include "services/SaveFolder.h"

namespace benchfield {

namespace {

constexpr const char* kMarbleTemplate = "Marbles/TheBall";
// Columns start below the top of the field and give way to the next one near its bottom.
constexpr float kColumnTop = 52;
// Compared with the piece placed last, before the next one is chosen, so the goal that closes a
// column may itself lie lower than this.
constexpr float kColumnBottom = -45;
constexpr float kColumnLeft = -92;
constexpr float kColumnGap = 13;
constexpr int kFastestRate = 5;
constexpr int kFullLimitLevel = 6;  // 4 + 6: the highest marble limit
// A bare marble below this has left the field.
constexpr float kFieldBottom = -70;

// The benchmarks run without a window or sound device, as the headless game does.
const bool kHeadlessDrivers = [] {
    // The final 0 keeps a driver that is already set in the environment, so a caller can still
    // choose another one.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();

// mkdtemp overwrites the XXXXXX in the string's own buffer, so the pattern returned is the path of
// the folder just created.
std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// Keeps the order of the base page, which is what gives BuildRun's firstType its meaning.
// Dispensers and goals are left out because BuildRun places those itself.
std::vector<std::string> TrackCodes() {
    std::vector<std::string> codes;
    for (const auto& entry : tumblewick::BasePage())
        if (entry.code != tumblewick::kDispenserCode && entry.code != tumblewick::kGoalCode)
            codes.emplace_back(entry.code);
    return codes;
}

}  // namespace

// Picks the nearest recorded sample and does not interpolate. With 200 samples, q = 0.99 gives
// lround(197.01) = 197, the third largest. Sorting a copy leaves the samples in the order they
// were recorded.
double Timings::QuantileMs(double q) const {
    if (samples_.empty()) return 0;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    const auto at = static_cast<size_t>(std::lround(q * static_cast<double>(sorted.size() - 1)));
    return sorted[at] * 1e3;
}

// A failed start or a missing spawner throws, so a constructed field has both game and spawner
// set; the other methods use them without checking. Panels are closed and one frame is run before
// any piece is placed.
GameField::GameField(uint64_t seed) : folder_(MakeFolder()), session(folder_, {.seed = seed}) {
    (void)kHeadlessDrivers;
    auto started = session.Start(1.0 / 60);
    if (!started.ok()) throw std::runtime_error(started.error());
    game = *started;
    spawner = engine.FindObjectOfType<tumblewick::PieceSpawner>();
    if (!spawner) throw std::runtime_error("the game scene has no piece spawner");
    game->CloseAllPanels();
    engine.RunFrame(1.0 / 60);
}

GameField::~GameField() {
    // The overload taking an error code reports a failed removal there, where the other one would
    // throw out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// Mirroring is a scale of -1 along x. The new piece is not returned: callers reach it through
// game->selectedSlide straight after the call.
void GameField::Spawn(const std::string& code, bool mirrored) {
    const engine::Color white{1, 1, 1, 1};
    spawner->SpawnPiece(code, false, {0, 0, 0}, {mirrored ? -1.0f : 1.0f, 1, 1}, 1, 1, 1, false,
                        white, white, white, false);
}

// Reads the selected piece, so it has to follow Spawn before anything is deselected. A piece
// without an InBlock child adds no entrance.
void GameField::NoteEntrance() {
    engine::GameObject& piece = game->selectedSlide->gameObject();
    if (engine::GameObject* in = piece.FindChild("InBlock"))
        entrances.push_back({in->position().x, in->position().y});
}

void GameField::BuildChain(const std::vector<std::string>& codes, engine::Vec2 head,
                           bool mirrored) {
    // With nothing selected, the first piece does not continue whatever was placed earlier.
    game->DeSelectSlide(false);
    for (size_t i = 0; i < codes.size(); ++i) {
        Spawn(codes[i], mirrored);
        // The first piece is moved before the second is spawned, because later pieces take their
        // place from the one before. Its own z is kept.
        if (i == 0) {
            engine::GameObject& first = game->selectedSlide->gameObject();
            first.SetPosition({head.x + shift.x, head.y + shift.y, first.position().z});
        }
        NoteEntrance();
    }
    game->DeSelectSlide(false);
    engine.RunFrame(1.0 / 60);
}

// Each column is a head, then track pieces, then a goal. With 50 pieces and 5 dispensers,
// perColumn is 54 / 5 = 10: the head sets inColumn to 1, eight track pieces raise it to 9, and the
// tenth piece is the goal. A column that gets too low closes sooner, and the pieces left over go
// into further columns, headed by starter slides once the dispensers are used up.
void GameField::BuildRun(int pieces, int dispensers, int firstType) {
    const std::vector<std::string> codes = TrackCodes();
    auto next = static_cast<size_t>(firstType);
    int column = 0;
    bool newColumn = true;
    // Short runs still get a column for every dispenser.
    const int perColumn = dispensers > 0 ? (pieces + dispensers - 1) / dispensers : pieces;
    int inColumn = 0;
    for (int placed = 0; placed < pieces; ++placed) {
        if (newColumn) {
            game->DeSelectSlide(false);
            const bool dispenser = column < dispensers;
            Spawn(dispenser ? std::string(tumblewick::kDispenserCode)
                            : std::string(tumblewick::kStarterSlideCode));
            engine::GameObject& head = game->selectedSlide->gameObject();
            // Fifteen columns fit side by side, from x = -92 to -92 + 13 * 14 = 90; the sixteenth
            // begins at -92 again.
            const float x = kColumnLeft + kColumnGap * static_cast<float>(column % 15);
            head.SetPosition({x + shift.x, kColumnTop + shift.y, head.position().z});
            if (dispenser)
                if (auto* outlet = head.GetComponentInChildren<tumblewick::BallSpawnerScript>(true))
                    outlet->SetUpgrades(kFastestRate, kFastestRate, kFullLimitLevel, false);
            ++column;
            newColumn = false;
            inColumn = 1;
            continue;
        }
        // The final piece becomes a goal even when its column still has room, so the run does not
        // stop on an open track.
        const bool last = placed == pieces - 1;
        // The previous piece is still selected here, so this is its position and not that of the
        // piece about to be placed.
        const engine::Vec3 at = game->selectedSlide->gameObject().position();
        const bool low = at.y < kColumnBottom || ++inColumn >= perColumn;
        // The cycle advances only when a track piece is placed. Goals use up no type, and the next
        // column carries on where this one stopped.
        Spawn(low || last ? std::string(tumblewick::kGoalCode) : codes[next++ % codes.size()]);
        NoteEntrance();
        newColumn = low;
    }
    game->DeSelectSlide(false);
    engine.RunFrame(1.0 / 60);
}

int GameField::TopUp(int count) {
    // Entrances exist only once a run or chain has been built; without them the modulo below would
    // divide by zero.
    if (entrances.empty()) return 0;
    auto tmpl = engine.Service<tumblewick::GameContent>().resources().Load(kMarbleTemplate);
    if (!tmpl) throw std::runtime_error(tmpl.error());
    int added = 0;
    for (int alive = MarblesAlive(); alive < count; ++alive, ++added) {
        // The count of drops lives on between calls, so each top-up goes on round the entrances.
        // With 10 entrances, slot 23 lands at entrance 3, raised by 0.6 * 2 = 1.2, and slot 40 is
        // back at entrance 0 with no raise.
        const size_t slot = static_cast<size_t>(dropped_++);
        const engine::Vec2 at = entrances[slot % entrances.size()];
        // Marbles sharing an entrance start stacked a diameter and a bit apart, never inside
        // each other (overlapping marbles fly apart and swamp the step with impacts).
        const float above = 0.6f * static_cast<float>((slot / entrances.size()) % 4);
        engine::GameObject& marble =
            engine::Instantiate(engine, **tmpl, {at.x, at.y + above, 0}, 0);
        marble.SetName("TheBall");
    }
    return added;
}

int GameField::MarblesAlive() {
    return static_cast<int>(engine.FindGameObjectsWithTag("ballTag").size());
}

void GameField::SetDispensersEnabled(bool enabled) {
    for (engine::GameObject* piece : engine.FindGameObjectsWithTag("slideTag"))
        if (auto* outlet = piece->GetComponentInChildren<tumblewick::BallSpawnerScript>(true))
            outlet->SetEnabled(enabled);
}

void GameField::Step() {
    // The frame lasts exactly the step that BareWorld::Step takes, so the game and its copy
    // advance by the same time.
    engine.RunFrame(engine::kFixedStep);
}

void GameField::FlushSaves() {
    if (auto* saves = engine.FindObjectOfType<tumblewick::SaveLoadManager>()) saves->Flush();
}

// --- The bare baseline ---------------------------------------------------------------------

namespace {

// Marks the copies of the goals' entrance regions among the copy's fixtures.
constexpr uintptr_t kGoalMouth = 1;

// Box2D 2.4 has no const accessor for a fixture's user data; it is only read here.
uintptr_t UserData(const b2Fixture& fixture) {
    // In the game's world this value is the address of the fixture's Collider2D; in the copy it is
    // either 0 or kGoalMouth.
    return const_cast<b2Fixture&>(fixture).GetUserData().pointer;
}

// Meant for fixtures of the game's world only, since it follows the user data as a pointer. On a
// copied fixture the mark 1 would be taken for an address. The goal is recognised by its code
// within the root object's name.
bool IsGoalMouth(const b2Fixture& fixture) {
    if (!fixture.IsSensor()) return false;
    const auto* collider = reinterpret_cast<const engine::Collider2D*>(UserData(fixture));
    if (!collider) return false;
    engine::GameObject& object = collider->gameObject();
    return object.name() == "InBlock" &&
           object.root().name().find(tumblewick::kGoalCode) != std::string::npos;
}

// Meant for bodies of the copy, where the mouths carry their mark. A contact exists as soon as two
// bounding boxes overlap, hence the test for touching, and the mouth may be either of its two
// fixtures.
bool InGoal(const b2Body& body) {
    for (const b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
        const b2Contact& contact = *edge->contact;
        if (contact.IsTouching() && (UserData(*contact.GetFixtureA()) == kGoalMouth ||
                                     UserData(*contact.GetFixtureB()) == kGoalMouth))
            return true;
    }
    return false;
}

// The shape is only pointed to, which is enough because CreateFixture clones it. The collider's
// address is not carried over; a goal's mouth gets its mark instead and other fixtures keep 0.
b2FixtureDef DefOf(const b2Fixture& f) {
    b2FixtureDef fd;
    fd.shape = f.GetShape();
    fd.friction = f.GetFriction();
    fd.restitution = f.GetRestitution();
    fd.restitutionThreshold = f.GetRestitutionThreshold();
    fd.density = f.GetDensity();
    fd.isSensor = f.IsSensor();
    fd.filter = f.GetFilterData();
    if (IsGoalMouth(f)) fd.userData.pointer = kGoalMouth;
    return fd;
}

// Returns null for whatever is not a solid, two-sided segment, which tells the chain builder to
// copy that fixture as it is.
const b2EdgeShape* WallSegment(const b2Fixture& f) {
    if (f.GetType() != b2Shape::e_edge || f.IsSensor()) return nullptr;
    const auto* edge = static_cast<const b2EdgeShape*>(f.GetShape());
    return edge->m_oneSided ? nullptr : edge;
}

}  // namespace

// Holds the game's layer matrix as one bit mask per layer, read once at construction, so later
// changes to the matrix do not reach the copy. If layers 3 and 5 collide, bit 5 of masks[3] is
// set.
class BareWorld::Filter final : public b2ContactFilter {
public:
    explicit Filter(const engine::PhysicsWorld& physics) {
        for (int a = 0; a < engine::kLayerCount; ++a)
            for (int b = 0; b < engine::kLayerCount; ++b)
                if (physics.LayersCollide(a, b)) masks[a] |= 1u << b;
    }
    // Here categoryBits holds a layer's number, not a bit mask as Box2D's default filter would
    // read it. It serves as index and shift count, so it must stay below kLayerCount.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return (masks[a->GetFilterData().categoryBits] >> b->GetFilterData().categoryBits) & 1u;
    }
    std::array<uint32_t, engine::kLayerCount> masks{};
};

BareWorld::BareWorld(engine::Engine& source, std::vector<engine::Vec2> entrances, Walls walls)
    : source_(source.physics().box2dWorld()),
      filter_(std::make_unique<Filter>(source.physics())),
      world_(source_.GetGravity()),
      entrances_(std::move(entrances)),
      velocityIterations_(source.physics().velocityIterations()),
      positionIterations_(source.physics().positionIterations()),
      walls_(walls) {
    // Set before any body exists, so every pair is judged by the game's layers. The filter is
    // declared ahead of the world and therefore outlives it.
    world_.SetContactFilter(filter_.get());
    world_.SetContinuousPhysics(source_.GetContinuousPhysics());
    // Needed only to find the bodies of joints below. Static bodies stay out of twins_ because
    // Follow passes over them without marking them, and would then destroy their twins as removed.
    std::unordered_map<const b2Body*, b2Body*> statics;
    for (const b2Body* body = source_.GetBodyList(); body; body = body->GetNext()) {
        b2Body* twin = Copy(*body);
        if (body->GetType() == b2_staticBody) {
            statics.emplace(body, twin);
            continue;
        }
        twins_.emplace(body, Twin{twin, 0});
        // These two lists run in parallel, index by index, for KeepCourse. Kinematic bodies have
        // twins but are not in them.
        if (body->GetType() == b2_dynamicBody) {
            dynamic_.push_back(twin);
            drainingFor_.push_back(-1);
        }
    }
    auto twinOf = [&](const b2Body* body) {
        if (auto it = twins_.find(body); it != twins_.end()) return it->second.body;
        auto it = statics.find(body);
        return it != statics.end() ? it->second : nullptr;
    };
    // Joints come after all the bodies because their definitions need both twins. Kinds other than
    // wheel joints are not copied.
    for (const b2Joint* joint = source_.GetJointList(); joint; joint = joint->GetNext()) {
        if (joint->GetType() != e_wheelJoint) continue;
        // Box2D has no const accessors for a joint's bodies; they are only looked up here.
        auto* wheel = const_cast<b2WheelJoint*>(static_cast<const b2WheelJoint*>(joint));
        b2WheelJointDef def;
        def.bodyA = twinOf(wheel->GetBodyA());
        def.bodyB = twinOf(wheel->GetBodyB());
        if (!def.bodyA || !def.bodyB) continue;
        // Anchors and axis are in each body's own coordinates, so they fit the twins without
        // conversion.
        def.localAnchorA = wheel->GetLocalAnchorA();
        def.localAnchorB = wheel->GetLocalAnchorB();
        def.localAxisA = wheel->GetLocalAxisA();
        def.enableMotor = wheel->IsMotorEnabled();
        def.maxMotorTorque = wheel->GetMaxMotorTorque();
        def.motorSpeed = wheel->GetMotorSpeed();
        def.stiffness = wheel->GetStiffness();
        def.damping = wheel->GetDamping();
        def.enableLimit = wheel->IsLimitEnabled();
        def.lowerTranslation = wheel->GetLowerLimit();
        def.upperTranslation = wheel->GetUpperLimit();
        def.collideConnected = wheel->GetCollideConnected();
        world_.CreateJoint(&def);
    }
}

// Defined here, where Filter is complete; the header only declares it, and unique_ptr needs the
// full type to delete it.
BareWorld::~BareWorld() = default;

b2Body* BareWorld::Copy(const b2Body& body) {
    b2BodyDef def;
    def.type = body.GetType();
    def.position = body.GetPosition();
    def.angle = body.GetAngle();
    def.linearVelocity = body.GetLinearVelocity();
    def.angularVelocity = body.GetAngularVelocity();
    def.linearDamping = body.GetLinearDamping();
    def.angularDamping = body.GetAngularDamping();
    def.allowSleep = body.IsSleepingAllowed();
    def.awake = body.IsAwake();
    def.fixedRotation = body.IsFixedRotation();
    def.bullet = body.IsBullet();
    def.enabled = body.IsEnabled();
    def.gravityScale = body.GetGravityScale();
    b2Body* twin = world_.CreateBody(&def);
    if (walls_ == Walls::OneSidedChainPairs && def.type == b2_staticBody) {
        CopyWallsAsChainPairs(body, *twin);
        return twin;
    }
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef fd = DefOf(*f);
        twin->CreateFixture(&fd);
    }
    // Creating fixtures makes Box2D work out the mass from their densities. The original's mass
    // data is therefore set afterwards, or a mass the game had assigned would be lost.
    if (def.type == b2_dynamicBody) {
        b2MassData mass;
        body.GetMassData(&mass);
        twin->SetMassData(&mass);
    }
    return twin;
}

// A collider's segments were made one after another along its wall, and a body lists its
// fixtures newest first.
void BareWorld::CopyWallsAsChainPairs(const b2Body& body, b2Body& twin) {
    // Turned round, the list follows the wall, so each segment can begin where the one before it
    // ended.
    std::vector<const b2Fixture*> fixtures;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
    std::reverse(fixtures.begin(), fixtures.end());
    for (size_t i = 0; i < fixtures.size();) {
        const b2Fixture& first = *fixtures[i];
        const b2EdgeShape* start = WallSegment(first);
        b2FixtureDef fd = DefOf(first);
        if (!start) {
            twin.CreateFixture(&fd);
            ++i;
            continue;
        }
        std::vector<b2Vec2> points{start->m_vertex1};
        // Gathers one wall: segments of the same collider, each starting exactly at the last
        // point. The first segment always matches itself, so i moves on at least once. Segments
        // (0,0)-(1,0) and (1,0)-(1,1) give three points.
        for (; i < fixtures.size(); ++i) {
            const b2EdgeShape* segment = WallSegment(*fixtures[i]);
            if (!segment || UserData(*fixtures[i]) != UserData(first) ||
                segment->m_vertex1 != points.back())
                break;
            points.push_back(segment->m_vertex2);
        }
        // An open end's ghost folds back onto its own segment.
        const bool closed = start->m_vertex0 != start->m_vertex2;
        // In a closed wall the last segment ends on the first point, and CreateLoop joins the ends
        // itself. A square's four segments give five points, of which four are kept.
        if (closed) points.pop_back();
        // A one-sided chain collides on the side set by the direction of its points, so the second
        // pass builds the same wall from reversed points to cover the other side.
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) std::reverse(points.begin(), points.end());
            const auto n = static_cast<int32>(points.size());
            // The ghosts of an open chain are the neighbours of its end points, folding back as
            // the segments' own did. For a single segment n is 2, and they are points[1] and
            // points[0].
            b2ChainShape chain;
            if (closed)
                chain.CreateLoop(points.data(), n);
            else
                chain.CreateChain(points.data(), n, points[1], points[n - 2]);
            chain.m_radius = start->m_radius;
            // Replaces the pointer to the first segment's shape; that segment's friction, filter
            // and other settings then hold for the whole wall. The local chain may go out of scope
            // because CreateFixture clones it.
            fd.shape = &chain;
            twin.CreateFixture(&fd);
        }
    }
}

// Call it once per step, as every call adds one fixed step to the running timers. A timer starts
// when a body touches a goal's mouth and then keeps running even if the body leaves it; falling
// below the field skips the wait. After Follow the lists are empty and this does nothing.
void BareWorld::KeepCourse() {
    if (entrances_.empty()) return;
    for (size_t i = 0; i < dynamic_.size(); ++i) {
        b2Body* body = dynamic_[i];
        // Where the game removes a marble (off the field, or drained in a goal) and the
        // benchmark drops a new one at an entrance, the copy moves its body there.
        float& draining = drainingFor_[i];
        if (body->GetPosition().y >= kFieldBottom) {
            if (draining < 0 && InGoal(*body)) draining = 0;
            if (draining < 0) continue;
            draining += engine::kFixedStep;
            if (draining < tumblewick::TheBall::kDrainDelay) continue;
        }
        draining = -1;
        const engine::Vec2 at = entrances_[static_cast<size_t>(round_++) % entrances_.size()];
        body->SetTransform({at.x, at.y}, 0);
        body->SetLinearVelocity({0, 0});
        body->SetAngularVelocity(0);
        // Setting a transform and zero speeds does not wake a body, so one that had fallen asleep
        // would hang at the entrance.
        body->SetAwake(true);
    }
}

// Works by mark and sweep: each moving body found in the game stamps its twin with the new round,
// and twins left with an older stamp are removed at the end.
void BareWorld::Follow() {
    // A copy that follows the game no longer keeps a course of its own.
    dynamic_.clear();
    // Emptied along with the bodies, whose pointers could otherwise outlast twins destroyed below.
    drainingFor_.clear();
    ++round_;
    for (const b2Body* body = source_.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_staticBody) continue;
        auto [it, added] = twins_.try_emplace(body, Twin{nullptr, round_});
        Twin& twin = it->second;
        twin.round = round_;
        // A fresh copy already has the body's current state, so there is nothing left to update.
        if (added) {
            twin.body = Copy(*body);
            continue;
        }
        b2Body& copy = *twin.body;
        if (copy.IsEnabled() != body->IsEnabled()) copy.SetEnabled(body->IsEnabled());
        // SetTransform also moves the shapes in the broad phase, so bodies that stayed exactly
        // where they were are spared it.
        if (copy.GetPosition() != body->GetPosition() || copy.GetAngle() != body->GetAngle())
            copy.SetTransform(body->GetPosition(), body->GetAngle());
        copy.SetLinearVelocity(body->GetLinearVelocity());
        copy.SetAngularVelocity(body->GetAngularVelocity());
        copy.SetGravityScale(body->GetGravityScale());
        // Comes after the speeds, because setting a speed other than zero wakes a sleeping body.
        if (copy.IsAwake() != body->IsAwake()) copy.SetAwake(body->IsAwake());
        const b2Fixture* from = body->GetFixtureList();
        for (b2Fixture* f = copy.GetFixtureList(); f && from;
             f = f->GetNext(), from = from->GetNext())
            if (f->GetFilterData().categoryBits != from->GetFilterData().categoryBits)
                f->SetFilterData(from->GetFilterData());
    }
    // A body the game destroyed may leave its address to a new one within the same frame; the
    // twin is then reused, which is right for marbles, the only bodies the game makes and removes.
    for (auto it = twins_.begin(); it != twins_.end();) {
        if (it->second.round == round_) {
            ++it;
            continue;
        }
        // Box2D destroys the joints and contacts attached to the body with it.
        world_.DestroyBody(it->second.body);
        it = twins_.erase(it);
    }
}

void BareWorld::Step() {
    world_.Step(engine::kFixedStep, velocityIterations_, positionIterations_);
}

void BareWorld::PairNewShapes() {
    // The world hands out its contact manager only as const. The world itself is not const here,
    // so changing it through the cast is allowed.
    const_cast<b2ContactManager&>(world_.GetContactManager()).FindNewContacts();
}

// Text that is not a number reads as 0, so it falls back to fullRun just as 0, a negative count or
// an unset variable does.
int CaseIterations(int fullRun) {
    const char* steps = std::getenv("TUMBLEWICK_BENCH_STEPS");
    const int n = steps ? std::atoi(steps) : 0;
    return n > 0 ? n : fullRun;
}

int AwakeBodies(const b2World& world) {
    int awake = 0;
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext())
        awake += body->GetType() == b2_dynamicBody && body->IsAwake() ? 1 : 0;
    return awake;
}

// The result depends on the order of the body and contact lists as well as on the values, so two
// worlds compare equal only if they were also built and stepped in the same order.
double PhysicsFingerprint(const b2World& world) {
    // FNV-1a over the raw bits: a difference in the last bit of one speed shows.
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const void* data, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            hash ^= static_cast<const unsigned char*>(data)[i];
            hash *= 1099511628211ull;
        }
    };
    auto mixFloats = [&mix](std::initializer_list<float> values) {
        // Hashes the bytes and not the value, so 0 and -0 count as different.
        for (float v : values) mix(&v, sizeof v);
    };
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        const b2Vec2 p = body->GetPosition();
        const b2Vec2 v = body->GetLinearVelocity();
        mixFloats({p.x, p.y, body->GetAngle(), v.x, v.y, body->GetAngularVelocity()});
        const bool awake = body->IsAwake();
        mix(&awake, sizeof awake);
    }
    for (const b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        // Child indices are the same from run to run, which the addresses of the fixtures would
        // not be.
        const int32 shapes[2] = {c->GetChildIndexA(), c->GetChildIndexB()};
        mix(shapes, sizeof shapes);
        const bool touching = c->IsTouching();
        mix(&touching, sizeof touching);
    }
    // Kept within the 53 bits a counter's double holds exactly.
    return static_cast<double>(hash >> 11);
}

double PeakRssMiB() {
    // Starts zeroed, so a failing call reports 0. A peak of 204800 kilobytes comes out as 200.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace benchfield
