/*
 * Keeps a table of functions by name and ends the process when a checked property fails.
 */
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "fuzz/FuzzTarget.h"

namespace fuzz {

namespace {
std::map<std::string, Target, std::less<>>& Targets() {
    // Built on the first call, so registrations made by other files' static initialisers find it
    // ready in whatever order they run.
    static std::map<std::string, Target, std::less<>> targets;
    return targets;
}
}  // namespace

bool Register(const char* name, Target target) {
    Targets().emplace(name, target);
    return true;
}

Target Find(std::string_view name) {
    auto found = Targets().find(name);
    return found == Targets().end() ? nullptr : found->second;
}

void Fail(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, what);
    std::abort();
}

}  // namespace fuzz
