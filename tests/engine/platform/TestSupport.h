#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace platform_test {

/// A fresh empty folder under the system temp folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-platform-XXXXXX");
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Collects every log line while it lives, and keeps them off stderr.
class LogCapture {
public:
    LogCapture()
        : token_(engine::Log::AddSink([this](engine::LogLevel level, const std::string& text) {
              lines.push_back({level, text});
          })) {
        engine::Log::SetStderrEnabled(false);
    }
    ~LogCapture() { engine::Log::SetStderrEnabled(true); }

    /// True when a line at this level contains every one of the fragments.
    bool Has(engine::LogLevel level, std::initializer_list<std::string_view> fragments) const {
        for (const auto& line : lines) {
            if (line.level != level) continue;
            bool all = true;
            for (auto fragment : fragments) all = all && line.text.find(fragment) != line.text.npos;
            if (all) return true;
        }
        return false;
    }
    /// Every line, for failure messages.
    std::string Dump() const {
        std::string out;
        for (const auto& line : lines)
            out += std::string(engine::LogLevelName(line.level)) + ": " + line.text + "\n";
        return out;
    }

    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

private:
    engine::Log::SinkToken token_;
};

/// The file's bytes, read without the code under test.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Writes the file's bytes without the code under test.
inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace platform_test
