#pragma once

#include "engine/scene/Component.h"

namespace tumblewick {

/// Keeps a do-nothing handler on every event of the bus (except the upgrade event) while it is
/// active, so no event ever runs without a subscriber.
class DelegateCatcherScript final : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The do-nothing handlers, one per argument list and event.
    void SetSnap(bool) {}
    void TogglePopUp(bool) {}
    void MuteSFX(bool) {}
    /// Serves every kill event.
    void KillTheBall() {}
    void ResetSpawnTimer() {}
    void DeleteMode(bool) {}
    void BallGetsStuck(bool) {}
};

}  // namespace tumblewick
