#pragma once

#include <string>
#include <vector>

#include "engine/scene/Engine.h"

namespace enginetest {

/// A component that writes every life-cycle call it gets into a shared journal as
/// "<label>.<Step>", so tests can compare whole sequences.
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Note(const std::string& what) { journal_.push_back(label_ + "." + what); }

private:
    std::vector<std::string>& journal_;
    std::string label_;
};

}  // namespace enginetest
