/*
 * Turns the text of a play script into a list of commands and checks the input names in that list.
 * ParseScript cuts the text into lines, drops comments and looks the first word up in the command
 * table, whose row gives the kind, the shape of the arguments and the usage text. ParseArgs then
 * fills the command's fields by that shape. The first bad line ends the parse with a message, so a
 * caller gets either the whole list or an error. UnknownInputName is a separate, later pass,
 * because it needs the game's bindings.
 */
#include "engine/app/Script.h"

#include <charconv>
#include <cmath>
#include <map>

#include "engine/input/InputBindings.h"
#include "engine/input/sdl/SdlInput.h"

namespace engine {

namespace {

using Kind = ScriptCommand::Kind;

// What follows a command word.
enum class Args { kNone, kNumber, kCount, kPoint, kName, kNameText, kAxis, kFile };

// One row of the command table: args picks the case in ParseArgs, and usage is quoted in the error
// when the arguments do not fit.
struct Syntax {
    Kind kind;
    Args args;
    const char* usage;
};

// The table is built on the first call and kept. Its keys are views of string literals, so they
// stay valid for the whole run. A new command needs a row here and a case in ScriptPlayer::Step,
// and one in ParseArgs if its arguments have a new shape.
const std::map<std::string_view, Syntax>& Commands() {
    static const std::map<std::string_view, Syntax> commands = {
        {"wait", {Kind::kWait, Args::kNumber, "wait SECONDS"}},
        {"frames", {Kind::kFrames, Args::kCount, "frames N"}},
        {"down", {Kind::kDown, Args::kPoint, "down X Y"}},
        {"move", {Kind::kMove, Args::kPoint, "move X Y"}},
        {"up", {Kind::kUp, Args::kPoint, "up X Y"}},
        {"tap", {Kind::kTap, Args::kPoint, "tap X Y"}},
        {"tapw", {Kind::kTapWorld, Args::kPoint, "tapw X Y"}},
        {"key", {Kind::kKey, Args::kName, "key NAME"}},
        {"hold", {Kind::kHold, Args::kName, "hold NAME"}},
        {"release", {Kind::kRelease, Args::kName, "release NAME"}},
        {"axis", {Kind::kAxis, Args::kAxis, "axis NAME VALUE FRAMES"}},
        {"click", {Kind::kClick, Args::kName, "click NAME"}},
        {"type", {Kind::kType, Args::kNameText, "type NAME TEXT"}},
        {"screenshot", {Kind::kScreenshot, Args::kFile, "screenshot FILE.png"}},
        {"state", {Kind::kState, Args::kFile, "state FILE"}},
        {"quit", {Kind::kQuit, Args::kNone, "quit"}},
    };
    return commands;
}

// The result is a view into s, empty when s is blank. Trimming "\r" lets files with Windows line
// ends parse alike: "quit\r" becomes "quit".
std::string_view Trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Splits off the first word; rest keeps the remainder with its inner spacing.
std::string_view NextWord(std::string_view& rest) {
    // For "  down 10 20" the word is "down" and rest becomes "10 20". A blank rest yields an empty
    // word, which the number parsers refuse.
    rest = Trim(rest);
    size_t end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(end));
    return word;
}

bool ParseNumber(std::string_view word, double& out) {
    if (word.empty()) return false;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    // from_chars stops at the first character it cannot use, so "1.5x" is caught only by comparing
    // end. It also accepts "inf" and "nan", hence the finite check.
    return error == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

bool ParseCount(std::string_view word, int& out) {
    if (word.empty()) return false;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    // "2.5" stops at the point and is refused, as is a number too large for int. Zero passes.
    return error == std::errc() && end == word.data() + word.size() && out >= 0;
}

// Fills the command's arguments from rest; false when they do not fit the syntax.
bool ParseArgs(Args args, std::string_view rest, ScriptCommand& c) {
    switch (args) {
        case Args::kNone:
            return rest.empty();
        case Args::kNumber:
            // The order matters: NextWord shortens rest before rest is tested, so "wait 1 2"
            // leaves "2" and is refused.
            return ParseNumber(NextWord(rest), c.number) && c.number >= 0 && rest.empty();
        case Args::kCount: {
            int n = 0;
            if (!ParseCount(NextWord(rest), n) || !rest.empty()) return false;
            c.number = n;
            return true;
        }
        case Args::kPoint: {
            double x = 0, y = 0;
            // Evaluation from left to right gives the first word to x and the second to y; a third
            // word is left in rest and refused.
            if (!ParseNumber(NextWord(rest), x) || !ParseNumber(NextWord(rest), y) || !rest.empty())
                return false;
            c.point = {static_cast<float>(x), static_cast<float>(y)};
            return true;
        }
        case Args::kName:
        case Args::kFile:
            // Names may hold spaces ("Left Shift", "Main Camera"): the rest of the line is the
            // name.
            c.name = std::string(rest);
            return !c.name.empty();
        case Args::kNameText:
            // Here the name is a single word, since the text starts right after it. The text keeps
            // its inner spacing and may be empty, which clears the field.
            c.name = std::string(NextWord(rest));
            c.text = std::string(rest);
            return !c.name.empty();
        case Args::kAxis: {
            // The name may hold spaces ("Mouse ScrollWheel"): value and frames are the last words.
            size_t lastSpace = rest.find_last_of(" \t");
            // Read from the right: "Mouse ScrollWheel 0.5 3" gives 3 frames, then the value 0.5,
            // and what is left is the name.
            if (lastSpace == std::string_view::npos) return false;
            if (!ParseCount(rest.substr(lastSpace + 1), c.frames)) return false;
            // Without this trim, extra spaces between value and frames would stay at the end, and
            // the last word would come out empty and be refused.
            rest = Trim(rest.substr(0, lastSpace));
            size_t valueSpace = rest.find_last_of(" \t");
            if (valueSpace == std::string_view::npos) return false;
            if (!ParseNumber(rest.substr(valueSpace + 1), c.number)) return false;
            c.name = std::string(Trim(rest.substr(0, valueSpace)));
            return !c.name.empty();
        }
    }
    return false;
}

}  // namespace

// Stops at the first line that does not parse. Only the form is checked here; whether a key, axis
// or control exists is not.
ParsedScript ParseScript(std::string_view text) {
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    // The test on lineNumber sends an empty text through the loop once; it yields an empty list,
    // not an error.
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        // The cut comes before the words are split, so a "#" inside a name or a typed text also
        // starts a comment.
        if (size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        std::string_view rest = Trim(line);
        // Blank and comment lines are skipped after being counted, so the numbers in messages
        // match the lines of the file.
        if (rest.empty()) continue;
        std::string_view word = NextWord(rest);
        auto found = Commands().find(word);
        if (found == Commands().end())
            return "line " + std::to_string(lineNumber) + ": unknown command '" +
                   std::string(word) + "'";
        ScriptCommand c;
        c.kind = found->second.kind;
        c.line = lineNumber;
        if (!ParseArgs(found->second.args, rest, c))
            return "line " + std::to_string(lineNumber) + ": expected '" + found->second.usage +
                   "'";
        // The ending is compared with case, so "shot.PNG" is refused.
        if (c.kind == Kind::kScreenshot && !c.name.ends_with(".png"))
            return "line " + std::to_string(lineNumber) + ": a screenshot is a .png file";
        commands.push_back(std::move(c));
    }
    return commands;
}

std::string UnknownInputName(const std::vector<ScriptCommand>& commands,
                             const InputBindings& bindings) {
    for (const ScriptCommand& c : commands) {
        // Looked up for every command, but used only for hold, release and axis.
        const bool bound = bindings.Find(c.name) != nullptr;
        const char* unknown = nullptr;
        // A button name is not enough for `key`, because ScriptPlayer injects it as a key without
        // consulting the bindings. Hold and release accept either, matching SetHeld.
        if (c.kind == Kind::kKey && !IsKeyName(c.name))
            unknown = "key";
        else if ((c.kind == Kind::kHold || c.kind == Kind::kRelease) && !bound &&
                 !IsKeyName(c.name))
            unknown = "key or button";
        else if (c.kind == Kind::kAxis && !bound)
            unknown = "axis";
        if (unknown)
            return "line " + std::to_string(c.line) + ": unknown " + unknown + " '" + c.name + "'";
    }
    return {};
}

}  // namespace engine
