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

/// Writes down what happens to one of the game's marbles: every trigger it leaves, whether it
/// reached the goal or left through the field's bounds, and how fast it moved inside triggers.
/// It only watches; the marble's own behaviour reacts to the regions.
class MarbleRecorder final : public engine::Component {
public:
    /// Where this marble's story is written; it outlives the marble (or is cleared first).
    MarbleRecord* record = nullptr;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

/// The radius of the game's marble.
constexpr float kMarbleRadius = 0.25f;

/// A running engine with the game's layer settings and piece templates.
class PieceField {
public:
    PieceField();

    /// Every marble's story, dropped or released by a dispenser, in the order they appeared;
    /// kept past the marbles (and the engine).
    std::deque<MarbleRecord> records;
    engine::Engine engine;
    engine::Resources resources;

    /// A copy of the piece template with this code (numbered so pieces stay apart), at position,
    /// mirrored on request. Fails the test if it does not load.
    engine::GameObject& Place(std::string_view code, Vec2 position, bool mirrored = false);
    /// A copy placed the way buying after a selected piece places it: its "InBlock" on previous's
    /// "OutBlock", mirrored when previous is.
    engine::GameObject& Chain(std::string_view code, engine::GameObject& previous);
    /// One of the game's marbles at position; its story is the last of records.
    engine::GameObject& Drop(Vec2 position);
    /// Runs whole physics steps, one frame each; marbles dispensers release get their records.
    void Run(float seconds);

private:
    void Record(engine::GameObject& marble);

    int placed_ = 0;
};

/// The template name of a catalogue code.
std::string TemplateOf(std::string_view code);

/// Whether the record shows the marble leaving piece's InBlock and afterwards its OutBlock.
bool Passed(const MarbleRecord& record, const std::string& piece);

}  // namespace piecetest
