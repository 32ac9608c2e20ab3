#include "tools/piecegen/Pieces.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "tools/piecegen/DispenserHook.h"
#include "tools/piecegen/Shapes.h"

namespace piecegen {

namespace {

constexpr float kPi = 3.14159265f;

using Build = std::function<void(PieceBuilder&)>;

// How far a wheel set into a wall stands out of it, so passing marbles catch and turn it.
constexpr float kWheelProud = 0.12f;

// Booster pads draw in the queue the game gives them (510), before the tube glass over them.
Json SpeedBoosterMaterial() {
    return {{"kind", "Sprite"}, {"renderQueue", 510}};
}

// A booster region across the tube, with the glowing pad that shows it.
void BoosterRegion(PieceBuilder& b, Vec2 at, float rotationDeg, float boostX, float boostY) {
    const Vec2 size{0.5f, kRegionWidth};
    Json& region = b.Region(
        "Booster", at, size, rotationDeg,
        Json::array({{{"type", "BoosterScript"}, {"BoostX", boostX}, {"BoostY", boostY}}}));
    region["children"] =
        Json::array({{{"name", "SpeedBooster"},
                      {"components", Json::array({{{"type", "SpriteRenderer"},
                                                   {"shape", "RoundedBox"},
                                                   {"size", Point(size)},
                                                   {"cornerRadius", 0.1},
                                                   {"color", Json::array({1, 0.78, 0.2, 0.8})},
                                                   {"material", SpeedBoosterMaterial()}}})}}});
}

// A slide: drop out of the mouth at the top-left, one slope, drop into the exit at the
// bottom-right.
Build Slide(float w, float h) {
    return [w, h](PieceBuilder& b) {
        const Vec2 in{-w / 2 + 0.5f, h / 2};
        const Vec2 out{w / 2 - 0.5f, -h / 2};
        const float lead = std::min(0.7f, (h - 0.5f) * 0.3f);
        SimpleTube(
            b, in, out,
            TubePath(in, {{in.x, in.y - kMouthDepth - lead}, {out.x, out.y + kExitLip + lead}},
                     out));
    };
}

// A wide mouth narrowing into a straight drop.
Build Funnel(float w, float h) {
    return [w, h](PieceBuilder& b) {
        const Vec2 in{0, h / 2};
        const Vec2 out{0, -h / 2};
        b.InBlock(in, {w - 0.6f, 0.8f});
        b.OutBlock(out);
        for (float side : {-1.0f, 1.0f}) {
            Polyline wall;
            const float top = h / 2 + kMouthRise;
            const float neck = -h / 2 + 0.9f;
            const int n = 16;
            for (int i = 0; i <= n; ++i) {
                // A concave bowl: steep at the neck, flat at the rim.
                const float t = static_cast<float>(i) / n;
                const float x =
                    kTubeHalfWidth + (w / 2 - 0.2f - kTubeHalfWidth) * (1 - t) * (1 - t);
                wall.push_back({side * x, top + (neck - top) * t});
            }
            wall.push_back({side * kTubeHalfWidth, -h / 2 + kExitLip});
            b.Wall(wall);
        }
    };
}

// A loop: drop straight down into the left of a turn that tightens slightly, go once round,
// then leave through the bottom of the turn, crossing it, and run on below it to the exit.
Polyline LoopPath(Vec2 in, float centreY, float radius, float tighten, Vec2 out, float& pastTop) {
    const Vec2 centre{in.x + radius, centreY};
    Polyline path{in + Vec2{0, -kMouthDepth}};
    const float endDeg = 560;
    Polyline spiral;
    for (float a = 180; a <= endDeg + 0.01f; a += kArcStepDegrees) {
        const float r = radius - tighten * (a - 180) / 360;
        spiral.push_back(centre + Vec2{std::cos(a * kPi / 180), std::sin(a * kPi / 180)} * r);
    }
    const float lead = in.y - kMouthDepth - centreY;
    Append(path, spiral);
    // The switch to the loop's own layer comes as late as it can: before the end of the turn
    // closes in on the entry drop, whose walls it must not meet on the ordinary layer.
    float turned = 0;
    pastTop = lead;
    for (size_t i = 1; i < spiral.size(); ++i) {
        const float a = 180 + kArcStepDegrees * static_cast<float>(i);
        if (a > 400 && spiral[i].x - in.x < 2 * kTubeHalfWidth + 0.05f) break;
        turned += (spiral[i] - spiral[i - 1]).Length();
        pastTop = lead + turned - 0.9f;
    }
    const Vec2 end = spiral.back();
    const Vec2 dir = (spiral.back() - spiral[spiral.size() - 2]).Normalized();
    // Far enough past the first turn that the run below clears it.
    float reach = 0;
    while ((end + dir * reach - centre).Length() < radius - tighten * 0.2f) reach += 0.05f;
    const Vec2 below = end + dir * (reach + 0.9f);
    const float lowY = centreY - radius - 1.0f;
    Append(path, RoundedPath({end,
                              below,
                              {below.x + 0.3f, lowY},
                              {out.x, out.y + kExitLip + 0.5f},
                              out + Vec2{0, kExitLip}},
                             0.5f));
    return path;
}

Build Loop(Vec2 in, float centreY, float radius, float tighten, Vec2 out, float boost) {
    return [=](PieceBuilder& b) {
        float pastTop = 0;
        const Polyline path = LoopPath(in, centreY, radius, tighten, out, pastTop);
        LoopTube(b, in, out, path, pastTop);
        if (boost <= 0) return;
        // Just past the bottom of the turn, pushing along the tube: what rolling loses on the
        // way down is given back before the climb.
        const Vec2 centre{in.x + radius, centreY};
        const float at = 290 * kPi / 180;
        const float r = radius - tighten * 110 / 360;
        BoosterRegion(b, centre + Vec2{std::cos(at), std::sin(at)} * r, 20, boost, boost);
    };
}

void Dispenser(PieceBuilder& b) {
    // A shallow entrance around the outlet: the marble leaves it soon after it appears, so the
    // point cooldown has run out by the time it leaves the next piece's entrance below.
    b.InBlock({0, 0.5f}, {0.6f, 0.3f}, {0, 0.35f});
    b.OutBlock({0, -0.5f});
    // A capped tube: marbles appear inside it and can only leave downward.
    b.Wall({{-kTubeHalfWidth, -0.5f + kExitLip},
            {-kTubeHalfWidth, 1.2f},
            {kTubeHalfWidth, 1.2f},
            {kTubeHalfWidth, -0.5f + kExitLip}});
    b.Child({{"name", "BallSpawningChild"},
             {"position", Point3({0, 0.85f})},
             {"components", DispenserComponents()}});
}

// The goal pays as a marble enters its entrance box and removes the marble soon after, so
// that box lies deep in the cup: a marble dropping in must first have left the last piece's
// exit (whose box reaches kChainBoxReach below the join), or that piece is never paid.
constexpr float kChainBoxReach = 0.4f;
constexpr float kMarbleRadius = 0.25f;
constexpr float kGoalCupBottom = -1.25f;

void Goal(PieceBuilder& b) {
    const Vec2 join{0, 0.5f};
    const Vec2 drainBox{0.6f, 0.4f};
    // The top of the drain box sits a marble's diameter and a margin below where the marble,
    // falling, has cleared the last exit.
    const float drainTop = join.y - kChainBoxReach - 2 * kMarbleRadius - 0.35f;
    b.InBlock(join, drainBox, {0, drainTop - drainBox.y / 2 - join.y});
    b.OutBlock({0, join.y - 2}, {0.6f, 0.4f});
    b.Wall({{-kMouthHalfWidth, join.y + kMouthRise},
            {-kTubeHalfWidth, 0.3f},
            {-kTubeHalfWidth, kGoalCupBottom},
            {kTubeHalfWidth, kGoalCupBottom},
            {kTubeHalfWidth, 0.3f},
            {kMouthHalfWidth, join.y + kMouthRise}});
}

void Straight(PieceBuilder& b) {
    const Vec2 in{0, 2}, out{0, -2};
    SimpleTube(b, in, out, TubePath(in, {}, out));
}

void CurveOpen(PieceBuilder& b) {
    const Vec2 in{-2, 2.5f}, out{2, -2.5f};
    const Polyline centre = TubePath(in, {{-2, -1.9f}, {2, -1.5f}}, out, 2.0f);
    b.InBlock(in);
    b.OutBlock(out);
    // Open on the inside of the big bend: the marble is pressed to the outer wall there.
    const float length = Length(centre);
    const auto walls = TubeWalls(centre);
    b.Wall(walls[1]);  // the outer (lower) side
    b.Wall(Polyline(walls[0].begin(), walls[0].begin() + 4));
    const Polyline tail = Slice(centre, length - 1.6f, length);
    b.Wall(Offset(tail, kTubeHalfWidth));
}

void HalfPipe(PieceBuilder& b) {
    const Vec2 in{-4, 2.5f}, out{4, -2.5f};
    b.InBlock(in);
    b.OutBlock(out);
    // Drop in on the left, swing through the open pipe, over the lower right lip into the exit.
    const Polyline centre = TubePath(
        in, {{-4, 0.6f}, {-2.6f, -1.8f}, {0, -1.9f}, {2.6f, -0.9f}, {3.6f, -0.3f}, {4, -0.6f}}, out,
        1.4f);
    const auto walls = TubeWalls(centre);
    const float length = Length(centre);
    b.Wall(walls[1]);
    // The top of the pipe stays open between the entry drop and the lip.
    const Polyline start = Slice(centre, 0, 2.0f);
    Polyline entry = TubeWalls(start)[0];
    b.Wall(entry);
    b.Wall(Offset(Slice(centre, length - 2.4f, length), kTubeHalfWidth));
}

void Lift(PieceBuilder& b) {
    const Vec2 in{-1.5f, 0.5f}, out{1.5f, -0.5f};
    SimpleTube(b, in, out,
               TubePath(in, {{-1.5f, -1.9f}, {0, -1.9f}, {0, 1.6f}, {1.5f, 1.6f}}, out, 0.75f));
    // Up the riser, stronger than gravity.
    b.Region("Elevator", {0, -0.3f}, {2.6f, kRegionWidth}, 90,
             Json::array({{{"type", "BoosterScript"}, {"BoostX", 0}, {"BoostY", 0.4}}}));
    BoosterRegion(b, {-0.8f, -1.9f}, 0, 2, 0);
}

// A chamber under the mouth where the big gate deflects each marble to one side; the gates
// swap after every marble, and both sides drain down a V floor into the exit.
struct SplitterShape {
    float w, h;
    float gateRadius;  // before the gate's scale
    float smallScale, bigScale;
    float gateX, gateY;  // the right gate's place; the left one mirrors it
    float floorTop;      // where the V floor meets the side walls
    bool divider;        // a peak under the gates that keeps the two ways apart
};

Build Splitter(SplitterShape p) {
    return [p](PieceBuilder& b) {
        const Vec2 in{0, p.h / 2}, out{0, -p.h / 2};
        b.InBlock(in);
        b.OutBlock(out);
        const float half = p.w / 2 - 0.2f;
        const float roof = p.h / 2 - 0.25f;
        const float neck = -p.h / 2 + 0.7f;
        for (float side : {-1.0f, 1.0f}) {
            b.Wall({{side * kMouthHalfWidth, p.h / 2 + kMouthRise},
                    {side * kTubeHalfWidth, p.h / 2 - 0.2f},
                    {side * kTubeHalfWidth, roof},
                    {side * half, roof - 0.3f},
                    {side * half, p.floorTop},
                    {side * kTubeHalfWidth, neck},
                    {side * kTubeHalfWidth, -p.h / 2 + kExitLip}});
        }
        if (p.divider) {
            const float top = p.gateY - p.gateRadius * p.bigScale - 0.7f;
            b.Wall({{-0.9f, top - 0.6f}, {0, top}, {0.9f, top - 0.6f}});
        }
        // The switch counts marbles leaving the neck; the gates hang from it.
        const Vec2 trigger{0, neck};
        auto gate = [&](const char* name, float x, bool big) {
            const float scale = big ? p.bigScale : p.smallScale;
            return Json{{"name", name},
                        {"layer", kSlideLayer},
                        {"position", Point3(Vec2{x, p.gateY} - trigger)},
                        {"scale", Json::array({Round3(scale), Round3(scale), 1})},
                        {"components", Json::array({{{"type", "CircleCollider2D"},
                                                     {"radius", Round3(p.gateRadius)},
                                                     {"bounciness", 0.1},
                                                     {"enabled", big}}})}};
        };
        b.Child({{"name", "Splitter"},
                 {"layer", kTriggerLayer},
                 {"position", Point3(trigger)},
                 {"components", Json::array({{{"type", "BoxCollider2D"},
                                              {"isTrigger", true},
                                              {"size", Point({2 * kTubeHalfWidth, 0.6f})}},
                                             {{"type", "NubScript"}}})},
                 {"children", Json::array({gate("NubLeft", -p.gateX, false),
                                           gate("NubRight", p.gateX, true)})}});
    };
}

void Bumpy(PieceBuilder& b) {
    const Vec2 in{-2.5f, 2}, out{2.5f, -2};
    std::vector<Vec2> points{{-2.5f, 1.1f}};
    // Bumps along the slope: the centre line rises and falls a little every cell.
    for (int i = 0; i <= 4; ++i) {
        const float x = -1.9f + i * 1.0f;
        const float y = 0.9f - i * 0.55f + (i % 2 == 0 ? 0.15f : -0.15f);
        points.push_back({x, y});
    }
    points.push_back({2.5f, -1.2f});
    SimpleTube(b, in, out, TubePath(in, points, out, 0.45f));
}

// A slide with a free wheel under a gap in its floor: marbles roll over the wheel and turn it.
void WheelHolder(PieceBuilder& b) {
    const Vec2 in{-1.5f, 1}, out{1.5f, -1};
    const Polyline centre =
        TubePath(in, {{-1.5f, 0.3f}, {-0.6f, 0.0f}, {0.6f, 0.0f}, {1.5f, -0.2f}}, out, 0.5f);
    b.InBlock(in);
    b.OutBlock(out);
    const float radius = 0.4f;
    const Vec2 hub{0, -kTubeHalfWidth - radius + kWheelProud};
    const auto walls = TubeWalls(centre);
    b.Wall(walls[0]);
    for (const Polyline& part : CutWall(walls[1], hub, radius + 0.05f)) b.Wall(part);
    b.Child(WheelObject("Wheel", hub, radius, -180));
}

void ZigZag(PieceBuilder& b) {
    const Vec2 in{-0.5f, 4}, out{0.5f, -4};
    std::vector<Vec2> points{{-0.5f, 3.3f}};
    for (int i = 0; i < 6; ++i) points.push_back({i % 2 == 0 ? 0.5f : -0.5f, 2.4f - i * 1.0f});
    points.push_back({0.5f, -3.2f});
    SimpleTube(b, in, out, TubePath(in, points, out, 0.45f));
}

void Ramp5x2(PieceBuilder& b) {
    const Vec2 in{-2, 1}, out{2, -1};
    SimpleTube(b, in, out,
               TubePath(in, {{-2, 0.3f}, {-0.2f, -0.5f}, {1.2f, -0.1f}, {2, -0.1f}}, out, 0.6f));
    BoosterRegion(b, {-0.3f, -0.45f}, 0, 2, 0);
}

void Ramp4x5(PieceBuilder& b) {
    const Vec2 in{-1.5f, 2.5f}, out{1.5f, -2.5f};
    SimpleTube(b, in, out,
               TubePath(in, {{-1.5f, 0.8f}, {0, -1.6f}, {0.9f, -0.9f}, {1.5f, -1.1f}}, out, 0.6f));
}

void Catcher(PieceBuilder& b) {
    const Vec2 in{0, 2}, out{1, -2};
    b.InBlock(in, {3.2f, 0.8f});
    b.OutBlock(out);
    const Polyline centre = TubePath({0, 0.9f}, {{0, 0.2f}, {1, -1.0f}}, out, 0.6f);
    auto walls = TubeWalls(centre, false);
    // A wide basin over the tube catches marbles falling anywhere across the piece.
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? 1.0f : -1.0f;
        Polyline wall{{side * 1.9f, 2 + kMouthRise}, {side * 1.7f, 1.6f}};
        Append(wall, walls[i]);
        b.Wall(wall);
    }
}

Build Wave(float h, std::vector<float> xs) {
    return [h, xs](PieceBuilder& b) {
        const Vec2 in{-1, h / 2}, out{1, -h / 2};
        std::vector<Vec2> points{{-1, h / 2 - 0.8f}};
        const float step = (h - 2.0f) / static_cast<float>(xs.size() + 1);
        for (size_t i = 0; i < xs.size(); ++i)
            points.push_back({xs[i], h / 2 - 0.8f - step * (i + 1)});
        points.push_back({1, -h / 2 + 0.9f});
        SimpleTube(b, in, out, TubePath(in, points, out, 1.0f));
    };
}

void Wave3x6(PieceBuilder& b) {
    const Vec2 in{-1, 3}, out{1, -3};
    const Polyline centre =
        TubePath(in, {{-1, 2.2f}, {0.6f, 1.0f}, {-0.6f, -0.6f}, {1, -2.0f}}, out, 1.0f);
    b.InBlock(in);
    b.OutBlock(out);
    auto walls = TubeWalls(centre);
    // Two wheels set into the outer walls of the bends: marbles brush past and spin them.
    const float radius = 0.35f;
    // The outermost wall point of each bend, and the wheel just behind it, standing proud.
    auto outermost = [&](float side, float low, float high) {
        Vec2 best{0, 0};
        for (const Polyline& wall : walls)
            for (Vec2 p : wall)
                if (p.y > low && p.y < high && p.x * side > best.x * side) best = p;
        return best + Vec2{side * (radius - kWheelProud), 0};
    };
    const Vec2 hubs[] = {outermost(1, 0, 2), outermost(-1, -1.5f, 0.3f)};
    std::vector<Polyline> parts{walls[0], walls[1]};
    for (Vec2 hub : hubs) {
        std::vector<Polyline> next;
        for (const Polyline& wall : parts)
            for (Polyline& piece : CutWall(wall, hub, radius + 0.04f))
                next.push_back(std::move(piece));
        parts = std::move(next);
    }
    for (const Polyline& part : parts) b.Wall(part);
    b.Child(WheelObject("WheelUpper", hubs[0], radius, 180));
    b.Child(WheelObject("WheelLower", hubs[1], radius, -180));
}

void Pachinko(PieceBuilder& b) {
    const Vec2 in{0, 3}, out{0, -3};
    b.InBlock(in);
    b.OutBlock(out);
    const float half = 2.3f;
    for (float side : {-1.0f, 1.0f}) {
        b.Wall({{side * kMouthHalfWidth, 3 + kMouthRise},
                {side * kTubeHalfWidth, 2.8f},
                {side * kTubeHalfWidth, 2.6f},
                {side * half, 2.2f},
                {side * half, -1.2f},
                {side * kTubeHalfWidth, -2.0f},
                {side * kTubeHalfWidth, -3 + kExitLip}});
    }
    // Staggered rows of pins, far enough apart that a marble always fits between them.
    for (int row = 0; row < 4; ++row) {
        const float y = 1.6f - row * 0.85f;
        const int count = row % 2 == 0 ? 4 : 5;
        for (int i = 0; i < count; ++i) {
            const float x = (static_cast<float>(i) - (count - 1) / 2.0f) * 0.95f;
            if (std::fabs(x) > half - 0.45f) continue;
            b.Pin({x + (row % 2 == 0 ? 0.0f : 0.0f), y}, 0.1f, 0.4f);
        }
    }
}

void Helix(PieceBuilder& b) {
    const Vec2 in{-0.5f, 2}, out{0.5f, -2};
    SimpleTube(
        b, in, out,
        TubePath(in, {{-0.5f, 1.3f}, {0.5f, 0.6f}, {-0.5f, -0.2f}, {0.5f, -1.0f}}, out, 0.6f));
}

void Offset5x3(PieceBuilder& b) {
    const Vec2 in{-2, 1.5f}, out{2, -1.5f};
    SimpleTube(b, in, out, TubePath(in, {{-2, 0.6f}, {2, -0.5f}}, out, 1.0f));
}

void Bulge(PieceBuilder& b) {
    const Vec2 in{0, 2.5f}, out{0, -2.5f};
    b.InBlock(in);
    b.OutBlock(out);
    for (float side : {-1.0f, 1.0f}) {
        Polyline wall{{side * kMouthHalfWidth, 2.5f + kMouthRise},
                      {side * kTubeHalfWidth, 2.3f},
                      {side * kTubeHalfWidth, 1.4f}};
        for (int i = 1; i < 12; ++i) {
            const float t = static_cast<float>(i) / 12;
            wall.push_back({side * (kTubeHalfWidth + 0.9f * std::sin(t * kPi)), 1.4f - 2.8f * t});
        }
        wall.push_back({side * kTubeHalfWidth, -1.4f});
        wall.push_back({side * kTubeHalfWidth, -2.5f + kExitLip});
        b.Wall(wall);
    }
}

void Bumper(PieceBuilder& b) {
    b.Decor({{0, 0}, 0.8f, false});
    b.InBlock({0, 1}, {1.6f, 0.3f});
    b.OutBlock({0, -1}, {1.6f, 0.3f});
    b.Child({{"name", "Bumper"},
             {"layer", kSlideLayer},
             {"components", Json::array({{{"type", "CircleCollider2D"},
                                          {"radius", 0.8},
                                          {"bounciness", 1.2},
                                          {"friction", 0.1}}})}});
}

void WheelSolo(PieceBuilder& b) {
    // A glass housing just round the wheel, so the piece has a body to pick and outline.
    b.Decor({{0, 0}, 0.55f, false});
    b.InBlock({0, 1}, {1.0f, 0.8f});
    b.OutBlock({0, -1}, {1.0f, 0.8f});
    Json parent = {{"name", "WheelParent"},
                   {"children", Json::array({WheelObject("Wheel", {0, 0}, 0.45f, 180)})}};
    b.Child(std::move(parent));
}

void Pin(PieceBuilder& b) {
    b.InBlock({0, 0.5f}, {0.8f, 0.6f});
    b.OutBlock({0, -0.5f}, {0.8f, 0.6f});
    b.Pin({0, 0}, 0.15f, 0.3f);
}

void ReverseTop(PieceBuilder& b) {
    const Vec2 in{-0.5f, 1.5f}, out{0.5f, -1.5f};
    SimpleTube(b, in, out, TubePath(in, {{-0.5f, 0.5f}, {0.5f, -0.4f}}, out, 0.6f));
    // The round shoulder beside the entrance; its arc is laid out when the piece starts. Scaled
    // down, so its designed radius of 2.15 becomes 0.3 and it stays clear of the tube.
    const float shoulder = 0.14f;
    b.Child({{"name", "SemiCircleMaker"},
             {"layer", kSlideLayer},
             {"position", Point3({0.55f, 0.85f})},
             {"scale", Json::array({Round3(shoulder), Round3(shoulder), 1})},
             {"components", Json::array({{{"type", "EdgeCollider2D"}, {"friction", 0.2}},
                                         {{"type", "SemiCircleScript"}}})}});
}

const std::map<std::string, Build, std::less<>>& Builders() {
    static const std::map<std::string, Build, std::less<>> builders = {
        {"ID000", Dispenser},
        {"ID001", Goal},
        {"ID002", Slide(4, 2)},
        {"ID003", Slide(7, 4)},
        {"ID004", CurveOpen},
        {"ID005", Loop({-1.5f, 1}, -0.7f, 0.95f, 0.35f, {1.5f, -4}, 3)},
        {"ID006", ReverseTop},
        {"ID007", HalfPipe},
        {"ID008", Straight},
        {"ID009", Lift},
        // The gates sit wider than a marble can drop beside them from the mouth, so it lands well
        // off a gate's top, and low enough that it clears the roof on its way past.
        {"ID010", Splitter({3, 2, 0.5f, 0.2f, 0.5f, 0.3f, 0.3f, 0.2f, false})},
        {"ID011", Loop({-3, 2}, 0.7f, 0.9f, 0.35f, {3, -2}, 3)},
        {"ID012", Funnel(3, 2)},
        {"ID013", Bumpy},
        {"ID014", Splitter({5, 5, 0.5f, 0.5f, 0.9f, 0.3f, 1.5f, -0.6f, true})},
        {"ID015", WheelHolder},
        {"ID016", Slide(4, 3)},
        {"ID017", Slide(7, 6)},
        {"ID018", ZigZag},
        {"ID019", Slide(3, 4)},
        {"ID021", Slide(3, 5)},
        {"ID022", Ramp5x2},
        {"ID023", Catcher},
        {"ID024", Funnel(7, 5)},
        {"ID025", Wave(9, {0.6f, -0.6f, 0.6f, -0.6f})},
        {"ID026", Pachinko},
        {"ID027", Ramp4x5},
        {"ID028", Wave3x6},
        {"ID100", Helix},
        {"ID105", Offset5x3},
        // Both loops sit low in their pieces, and the fall loop turns tight: a marble entering as
        // slowly as one from a starter slide still has the speed to hold to the top of the turn.
        {"ID110", Loop({-2, 3.5f}, 0.2f, 1.2f, 0.6f, {2, -3.5f}, 0)},
        {"ID115", Bulge},
        {"ID120", Loop({-3, 3}, 0.2f, 1.3f, 0.9f, {3, -3}, 0)},
        {"ID125", Loop({-3, 4.5f}, 0.0f, 1.8f, 1.0f, {3, -4.5f}, 0)},
        {"IDF00", Bumper},
        {"IDF01", WheelSolo},
        {"IDF02", Pin},
    };
    return builders;
}

// The piece's size in cells, from the size tag that ends its catalogue name.
Vec2 SizeFromName(std::string_view name) {
    const size_t x = name.rfind('x');
    size_t start = x;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
    return {std::stof(std::string(name.substr(start, x - start))),
            std::stof(std::string(name.substr(x + 1)))};
}

}  // namespace

Json BuildPiece(std::string_view code, std::string_view templateName) {
    const auto& builders = Builders();
    auto it = builders.find(code);
    if (it == builders.end()) return nullptr;
    PieceBuilder b{std::string(templateName), SizeFromName(templateName)};
    it->second(b);
    return b.Build();
}

}  // namespace piecegen
