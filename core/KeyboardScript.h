#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"
#include "services/SceneInstance.h"

namespace engine {
class Camera;
}

namespace tumblewick {

class GameScript;
class MarbleManager;

/// The keyboard's own bindings: the pan keys, following and removing the marble under the
/// pointer, and refunding the piece under it. They all stand back while a text field has the
/// keyboard.
class KeyboardScript final : public engine::Component {
public:
    /// A text field has the keyboard; no binding of this component acts.
    bool textInput = false;
    /// The main camera (found at start when not set).
    engine::Ref<engine::Camera> mainCam;
    /// Camera step per frame of a pan key, in world units (per frame, as the keys repeat).
    float movePower = 0.25f;
    /// Follows and removes marbles.
    engine::Ref<MarbleManager> marbleManager;
    /// The controller (found at start on the main camera when not set).
    engine::Ref<GameScript> gameScript;

    /// The keyboard bindings of engine's scene, or nullptr when there are none.
    static KeyboardScript* instance(engine::Engine& engine) {
        return SceneInstance<KeyboardScript>::Find(engine);
    }
    /// Text fields call this while they take (true) and give back (false) the keyboard.
    void SetTextInput(bool inputting) { textInput = inputting; }

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
};

}  // namespace tumblewick
