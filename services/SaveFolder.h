#pragma once

#include <optional>

#include "engine/platform/DataFolder.h"
#include "engine/scene/EngineService.h"

namespace engine {
class Engine;
}

namespace tumblewick {

/// The folder the game keeps its saves in, chosen by the launcher (or a test) for one engine.
class SaveFolder final : public engine::EngineService {
public:
    /// No folder until one is given: saves are refused with a log line until then.
    explicit SaveFolder(engine::Engine&) {}

    /// Uses folder for every save from now on.
    void SetFolder(engine::DataFolder folder) { folder_.emplace(std::move(folder)); }
    /// The folder, or nullptr when none was given.
    const engine::DataFolder* folder() const { return folder_ ? &*folder_ : nullptr; }

private:
    std::optional<engine::DataFolder> folder_;
};

}  // namespace tumblewick
