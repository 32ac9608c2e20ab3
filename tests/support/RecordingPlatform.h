#pragma once

#include <string>
#include <vector>

#include "engine/app/Application.h"

namespace testsupport {

/// Platform services that remember every page handed to the browser instead of opening it.
class RecordingPlatform final : public engine::PlatformServices {
public:
    explicit RecordingPlatform(std::vector<std::string>& opened) : opened_(opened) {}
    std::string ClipboardText() override { return {}; }
    bool SetClipboardText(const std::string&) override { return false; }
    bool OpenBrowser(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }

private:
    std::vector<std::string>& opened_;
};

}  // namespace testsupport
