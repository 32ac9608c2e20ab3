#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/Renderer.h"
#include "engine/math/Random.h"
#include "engine/math/Vec.h"
#include "engine/render/Color.h"

namespace engine {

/// Emits round particles from its object and draws them, optionally with fading trails.
///
/// Particles live in world space: once emitted they no longer follow the object, so an
/// emitter detached from a dying marble lets its particles play out where they are. The
/// simulation runs in Update with the frame time; the whole system is one draw-list item.
class ParticleSystem : public Renderer {
public:
    /// Points kept per particle for its trail.
    static constexpr int kTrailPoints = 8;

    /// An emitter with the defaults below, playing from its first frame.
    ParticleSystem();

    /// Particles emitted per second while playing.
    float emissionRate = 10;
    /// Seconds a particle lives.
    float startLifetime = 1;
    /// Diameter of a new particle in world units.
    float startSize = 0.1f;
    /// Colour of a new particle.
    Color startColor = colors::kWhite;
    /// Speed of a new particle in world units per second.
    float startSpeed = 1;
    /// Emission directions: this many degrees centred on the object's up axis (360: all).
    float spreadDegrees = 360;
    /// New particles start anywhere within this distance of the object.
    float shapeRadius = 0;
    /// Acceleration of every particle in world units per second squared.
    Vec2 gravity{0, 0};
    /// Particles fade to transparent over their life.
    bool fadeOut = true;
    /// Most particles alive at once; emission pauses at the limit.
    int maxParticles = 500;
    /// Starts playing before the component's first frame, unless Play or Stop came first.
    bool playOnStart = true;
    /// Draws each particle's recent path as a line fading towards its tail.
    bool trails = false;
    /// Seconds of path a trail shows.
    float trailLifetime = 0.3f;

    /// Starts (or keeps) emitting.
    void Play();
    /// Stops emitting; live particles play out unless clear is set.
    void Stop(bool clear = false);
    /// Whether it is emitting.
    bool isPlaying() const { return playing_; }
    /// Emitting or any particle still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    /// Emits count particles at once (a burst), playing or not, up to maxParticles.
    void Emit(int count);
    /// Removes every live particle.
    void Clear();
    /// Particles alive now.
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Advances the particles by seconds (Update does this with the frame time).
    void Simulate(float seconds);

    void Start() override;
    void Update() override;

protected:
    Rect ShapeBounds() const override;
    bool DrawsInWorldSpace() const override { return true; }
    void Submit(DrawContext& context, const DrawParams& params) override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.1f;
        Color color;
        int trailCount = 0;    // points recorded, up to kTrailPoints
        int trailHead = 0;     // slot of the newest recorded point
        float trailClock = 0;  // seconds since the last point was recorded
    };

    void EmitOne();
    void RemoveAt(size_t index);
    Color ColorAt(const Particle& p) const;
    Vec2* Trail(size_t index) { return &trailPoints_[index * kTrailPoints]; }

    std::vector<Particle> particles_;
    std::vector<Vec2> trailPoints_;  // kTrailPoints ring slots per particle, in particle order
    float emitCarry_ = 0;            // fraction of a particle owed to the next frame
    bool playing_ = false;
    bool told_ = false;  // Play or Stop was called, which overrides playOnStart
    Random random_;
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
