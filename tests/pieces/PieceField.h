#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"

namespace piecetest {

using engine::Vec2;

/// One trigger a marble left: the piece (its root's name) and the trigger's name.
struct TriggerExit {
    std::string piece;
    std::string trigger;
};

/// What happened to one marble.
struct MarbleRecord {
    std::vector<TriggerExit> exits;
    bool reachedGoal = false;
    bool outOfBounds = false;
    /// The highest speed at which the marble was seen inside a trigger.
    float fastestInTrigger = 0;
};

/// Stand-in for the game's marble: a plain physics ball named "TheBall" that reacts to the
/// regions pieces carry (boosters, elevators, the secret loop, the goal, out of bounds) the way
/// the real marble does, and writes down every trigger it leaves.
class TestMarble final : public engine::Component {
public:
    /// Where this marble's story is written; it outlives the marble.
    MarbleRecord* record = nullptr;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

/// Layers the marbles use.
constexpr int kMarbleLayer = 8;
constexpr int kSecretMarbleLayer = 15;
constexpr float kMarbleRadius = 0.25f;

/// A running engine with the game's layer settings and piece templates.
class PieceField {
public:
    PieceField();

    /// Every dropped marble's story, in drop order; kept past the marbles (and the engine).
    std::deque<MarbleRecord> records;
    engine::Engine engine;
    engine::Resources resources;

    /// A copy of the piece template with this code (numbered so pieces stay apart), at position,
    /// mirrored on request. Fails the test if it does not load.
    engine::GameObject& Place(std::string_view code, Vec2 position, bool mirrored = false);
    /// A copy placed the way buying after a selected piece places it: its "InBlock" on previous's
    /// "OutBlock", mirrored when previous is.
    engine::GameObject& Chain(std::string_view code, engine::GameObject& previous);
    /// A marble at position; its story is the last of records.
    engine::GameObject& Drop(Vec2 position);
    /// Runs whole physics steps.
    void Run(float seconds);

private:
    int placed_ = 0;
};

/// The template name of a catalogue code.
std::string TemplateOf(std::string_view code);

/// Whether the record shows the marble leaving piece's InBlock and afterwards its OutBlock.
bool Passed(const MarbleRecord& record, const std::string& piece);

}  // namespace piecetest
