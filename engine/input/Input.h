#pragma once

#include "engine/input/InputState.h"
#include "engine/scene/EngineService.h"

namespace engine {

class Engine;

/// The engine's input: the one InputState that the front end (window events), the script
/// player (injected events) and the game (questions) share. The bindings come from the content's
/// binding table.
class Input final : public EngineService {
public:
    explicit Input(Engine& engine);

    /// This frame's input.
    InputState& state() { return state_; }

private:
    InputState state_;
};

}  // namespace engine
