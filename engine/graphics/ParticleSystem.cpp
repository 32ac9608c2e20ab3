/*
 * Simulates short-lived particles and draws them as small polygons with optional trails. Update
 * feeds the frame time to Simulate, which ages, moves and removes the living particles before it
 * emits new ones, so a newcomer is first moved in the next step. Trails live in one flat array
 * with a block of kTrailPoints per particle, in the same order as particles_, so whatever adds,
 * moves or removes a particle must do the same to its block. Submit only reads this state and
 * rebuilds the triangles on each call.
 */
#include "engine/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/MaterialDrawing.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Particles are small: a 10-sided polygon reads as round at any size they reach on screen.
constexpr int kSides = 10;

// Each emitter gets its own numbers, so effects never disturb the game's random sequence, and
// emitters made in the same order behave the same in every run.
uint64_t NextSeed() {
    static uint64_t count = 0;
    return 0x7061'7274'6963'6c65ull + ++count;
}

}  // namespace

ParticleSystem::ParticleSystem() : Renderer(MaterialKind::Unlit), random_(NextSeed()) {}

void ParticleSystem::Start() {
    // A Play or Stop called before Start sets told_ and wins over playOnStart.
    if (playOnStart && !told_) playing_ = true;
}

void ParticleSystem::Update() {
    Simulate(engine().time().deltaTime);
}

void ParticleSystem::Play() {
    playing_ = true;
    told_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    told_ = true;
    // Drops the fraction of a particle still owed, so a later Play starts counting from zero.
    emitCarry_ = 0;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
    trailPoints_.clear();
    ShapeChanged();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) EmitOne();
    ShapeChanged();
}

void ParticleSystem::EmitOne() {
    const Transform2D& world = gameObject().localToWorld();
    Particle p;
    // The position is stored in world coordinates at birth, so moving the object later does not
    // carry living particles along.
    p.position = world.Apply({0, 0, 0}).xy();
    if (shapeRadius > 0) {
        float angle = random_.Range(0.0f, 2 * kPi);
        // The square root spreads particles evenly over the disc: a quarter of its area lies
        // within half the radius, and a random value of 0.25 gives exactly that half.
        float distance = shapeRadius * std::sqrt(random_.Value());
        p.position += Vec2{std::cos(angle), std::sin(angle)} * distance;
    }
    // Rotation 0 shoots along +y, hence the 90 degrees. The spread is split to both sides: 60
    // gives up to 30 degrees either way, and 360 covers the full circle.
    float up = (world.RotationDegrees() + 90) * kDegToRad;
    float half = Clamp(spreadDegrees, 0, 360) * 0.5f * kDegToRad;
    float direction = up + random_.Range(-half, half);
    p.velocity = Vec2{std::cos(direction), std::sin(direction)} * startSpeed;
    // The lower limit keeps ColorAt from dividing by zero.
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = std::max(startSize, 0.0f);
    p.color = startColor;
    particles_.push_back(p);
    if (trails) {
        trailPoints_.resize(particles_.size() * kTrailPoints);
        Vec2* trail = Trail(particles_.size() - 1);
        trail[0] = p.position;
        particles_.back().trailCount = 1;
    }
}

// Fills the gap with the last particle instead of shifting the rest, so removal is cheap but the
// order of particles is not kept.
void ParticleSystem::RemoveAt(size_t index) {
    size_t last = particles_.size() - 1;
    if (index != last) {
        particles_[index] = particles_[last];
        if (trails) std::copy_n(Trail(last), kTrailPoints, Trail(index));
    }
    particles_.pop_back();
    if (trails) trailPoints_.resize(particles_.size() * kTrailPoints);
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0)) return;
    // Clearing the paths makes the size check below fail if trails come back while particles live,
    // so they start afresh.
    if (!trails) trailPoints_.clear();
    if (trails && trailPoints_.size() != particles_.size() * kTrailPoints) {
        // Trails were switched on with particles alive: start their paths where they are.
        trailPoints_.resize(particles_.size() * kTrailPoints);
        for (size_t i = 0; i < particles_.size(); ++i) {
            Trail(i)[0] = particles_[i].position;
            particles_[i].trailCount = 1;
            particles_[i].trailHead = 0;
        }
    }
    // A full ring of kTrailPoints points spans one interval fewer, so its recorded path covers
    // about trailLifetime.
    const float trailStep = std::max(trailLifetime, 1e-3f) / (kTrailPoints - 1);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last particle now sits at i, so i must not advance or that one would miss this
            // step; p no longer refers to the removed particle.
            RemoveAt(i);
            continue;
        }
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        if (trails) {
            p.trailClock += seconds;
            if (p.trailClock >= trailStep) {
                p.trailClock = 0;
                p.trailHead = (p.trailHead + 1) % kTrailPoints;
                Trail(i)[p.trailHead] = p.position;
                p.trailCount = std::min(p.trailCount + 1, kTrailPoints);
            }
        }
        ++i;
    }
    if (playing_ && emissionRate > 0) {
        // Carries the fraction over so that the rate holds at any frame time: at 10 per second, a
        // step of 0.25 s makes 2.5, which emits 2 and keeps 0.5. Particles due while maxParticles
        // is reached are dropped, not saved up.
        emitCarry_ += emissionRate * seconds;
        int due = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(due);
        for (int n = 0; n < due && particleCount() < maxParticles; ++n) EmitOne();
    }
    ShapeChanged();
}

Color ParticleSystem::ColorAt(const Particle& p) const {
    Color c = MultiplyColors(p.color, activeMaterial().GetColor(Material::kColor));
    if (fadeOut) c.a *= 1 - p.age / p.lifetime;
    return c;
}

Rect ParticleSystem::ShapeBounds() const {
    if (particles_.empty()) return {};
    Vec2 lo = particles_[0].position;
    Vec2 hi = lo;
    auto include = [&](Vec2 q, float radius) {
        lo = {std::min(lo.x, q.x - radius), std::min(lo.y, q.y - radius)};
        hi = {std::max(hi.x, q.x + radius), std::max(hi.y, q.y + radius)};
    };
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        include(p.position, p.size * 0.5f);
        if (trails && trailPoints_.size() == particles_.size() * kTrailPoints)
            for (int k = 0; k < p.trailCount; ++k) include(trailPoints_[i * kTrailPoints + k], 0);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ParticleSystem::Submit(DrawContext& context, const DrawParams& params) {
    if (particles_.empty()) return;
    vertices_.clear();
    indices_.clear();
    auto vertex = [&](Vec2 at, Color c) {
        vertices_.push_back({at, c, {}});
        return static_cast<int>(vertices_.size()) - 1;
    };
    // Trails may have been switched on since the last Simulate; until the array has its full size,
    // indexing it by particle would run past the end.
    bool drawTrails = trails && trailPoints_.size() == particles_.size() * kTrailPoints;
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        Color c = ColorAt(p);
        float radius = p.size * 0.5f;
        if (drawTrails && p.trailCount > 1) {
            // Oldest to newest, then the particle itself: a strip narrowing and fading to the tail.
            const Vec2* ring = &trailPoints_[i * kTrailPoints];
            int count = p.trailCount + 1;
            auto pointAt = [&](int k) {
                if (k == count - 1) return p.position;
                // Steps back from the newest slot, wrapping round the ring. With trailCount 3 and
                // trailHead 2, count is 4: k = 0, 1, 2 read slots 0, 1, 2, and k = 3 is the
                // particle itself.
                int slot = (p.trailHead - (count - 2 - k) + kTrailPoints) % kTrailPoints;
                return ring[slot];
            };
            int previousLeft = -1, previousRight = -1;
            for (int k = 0; k < count; ++k) {
                Vec2 here = pointAt(k);
                // The last point has no successor, so it takes the direction of the segment before
                // it.
                Vec2 along = k + 1 < count ? pointAt(k + 1) - here : here - pointAt(k - 1);
                Vec2 normal = Vec2{-along.y, along.x}.Normalized();
                // Runs from 0 at the tail to 1 at the particle, scaling both width and alpha: 0,
                // 1/3, 2/3, 1 for four points.
                float share = static_cast<float>(k) / (count - 1);
                Color shade = c.WithAlpha(c.a * share);
                int left = vertex(here + normal * (radius * share), shade);
                int right = vertex(here - normal * (radius * share), shade);
                // The first pair of vertices has nothing to join; each later pair closes a quad of
                // two triangles with the one before.
                if (previousLeft >= 0)
                    indices_.insert(indices_.end(), {previousLeft, previousRight, right,
                                                     previousLeft, right, left});
                previousLeft = left;
                previousRight = right;
            }
        }
        // Added after the trail, so the body's triangles follow the strip's. The fan below relies
        // on the rim vertices coming directly after center.
        int center = vertex(p.position, c);
        for (int s = 0; s < kSides; ++s) {
            float angle = 2 * kPi * s / kSides;
            vertex(p.position + Vec2{std::cos(angle), std::sin(angle)} * radius, c);
            // The remainder closes the fan: the last side, s = 9, joins rim vertex center + 10
            // back to center + 1.
            indices_.insert(indices_.end(),
                            {center, center + 1 + s, center + 1 + (s + 1) % kSides});
        }
    }
    context.draw.AddTriangles(params, vertices_, indices_);
}

}  // namespace engine
