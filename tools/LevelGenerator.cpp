// Writes the airplane levels: for each level below, its player path, its enemies' and fliers' paths
// (assets/Paths/<Level>/) and its template (assets/Prefabs/Levels/<Level>.json):
//
//     build/release/tools/level_generator [asset-folder]
//
// A level is described by the craft's route (its waypoints), its speed and its scenario groups. The
// tool samples the route the way the craft's path agent does, estimates when the craft passes each
// point, and from that lays out the enemies: planes fly a path that keeps them ahead of the craft
// (closing from `leadStart` to `leadEnd` units between their group's wake-up and deadline waypoints,
// weaving sideways), tanks stand on the ground `tankLead` units beyond where the craft is at the
// deadline. Scenery is scattered along the route from the level's seed.
#include "Orvanta/Waypoint/Point.h"
#include "Orvanta/Waypoint/WaypointUtility.h"
#include "engine/math/Vector3.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::Vector3;
using Orvanta::Waypoint::Point;
using Json = nlohmann::ordered_json;

constexpr float kPi = 3.14159265f;
// Also the number of samples Route stores per stretch, so waypoint k sits at index k * 20. It has
// to match the craft's own setting, or the estimated times drift from the game.
constexpr int kPlayerDetail = 20;   // the craft's trailDetailLevel (Prefabs/Player/Airplane)
constexpr float kFastSpeed = 15;    // the craft's speed on a Fast stretch
// Travel times are rounded up to whole frames of this length, so the estimate changes with it.
constexpr double kFrame = 1.0 / 60; // the frame the timing estimate assumes
constexpr float kEnemyPointSeconds = 0.75f;
constexpr float kTankLead = 36;

enum class Kind { Plane, Tank };

// A tank uses only `kind` and `lateral`; the other fields shape a plane's path.
struct EnemySpec {
    Kind kind = Kind::Plane;
    float lateral = 0;     // to the right of the route, units
    float height = 2;      // above the route (planes)
    float leadStart = 55;  // ahead of the craft when the group wakes (planes)
    float leadEnd = 28;    // ahead of the craft at the group's deadline (planes)
    float weave = 3;       // sideways swing, units (planes)
    float weavePeriod = 5; // seconds per swing
    float phase = 0;       // radians
};

// `wake` and `deadline` are waypoint indexes of the level's route. The deadline must come after
// the wake-up, because the plane paths divide by the time between them.
struct GroupSpec {
    int wake = 0;
    int deadline = 0;
    // In the timing estimate this speeds up only the single stretch that starts at `wake`.
    bool fast = false;
    std::vector<EnemySpec> enemies;
};

// Sides are measured along the route's right, so a negative value is to the left. {140, -90, 110,
// 26} crosses from left to right at arc length 140, and swapping the signs crosses the other way.
struct FlierSpec {
    float along = 150; // arc length of the route it crosses
    float fromSide = -90;
    float toSide = 110;
    float height = 24;
};

// The route needs at least two waypoints, since the craft's first heading points from waypoint 0
// to waypoint 1. The name becomes a folder and file name, so two levels must not share one.
struct LevelSpec {
    std::string name;
    std::uint32_t seed = 1;
    float speed = 8;
    std::vector<Vector3> route;
    std::vector<GroupSpec> groups;
    std::vector<FlierSpec> fliers;
};

// The leads and the weave period stay at their defaults: such a plane closes from 55 to 28 units
// and swings once in 5 seconds.
EnemySpec Plane(float lateral, float height, float phase = 0, float weave = 3) {
    EnemySpec e;
    e.lateral = lateral;
    e.height = height;
    e.phase = phase;
    e.weave = weave;
    return e;
}

EnemySpec Tank(float lateral) {
    EnemySpec e;
    e.kind = Kind::Tank;
    e.lateral = lateral;
    return e;
}

// The braces fill LevelSpec in field order: name, seed, speed, route, groups, fliers. Within a
// level a group wakes at the waypoint where the previous one has its deadline, and the last
// deadline is two waypoints before the route's end.
std::vector<LevelSpec> Levels() {
    return {
        {"Airplane01",
         11,
         8,
         {{0, 14, 0},
          {4, 14, 55},
          {-8, 15, 110},
          {-4, 14, 165},
          {12, 13, 220},
          {20, 14, 275},
          {8, 15, 330},
          {-6, 14, 385},
          {-10, 14, 440}},
         {{0, 2, false, {Plane(-5, 2, 0), Plane(5, 3, 1.6f)}},
          {2, 4, false, {Tank(-6), Tank(7)}},
          {4, 6, true, {Plane(-7, 3, 0.5f), Plane(0, 4, 2.0f), Plane(7, 1, 3.5f)}}},
         {{140, -90, 110, 26}, {300, 100, -120, 30}}},
        {"Airplane02",
         22,
         9,
         {{0, 16, 0},
          {-6, 17, 60},
          {-20, 18, 118},
          {-16, 16, 176},
          {2, 14, 232},
          {22, 15, 290},
          {30, 17, 348},
          {18, 18, 406},
          {0, 16, 462},
          {-12, 15, 518},
          {-16, 15, 574}},
         {{0, 2, false, {Plane(-6, 2, 0), Plane(6, 2, 2.4f)}},
          {2, 4, false, {Tank(-7), Tank(5), Plane(0, 4, 1.0f, 4)}},
          {4, 6, true, {Plane(-7, 3, 0.2f), Plane(0, 1, 1.7f), Plane(7, 4, 3.1f)}},
          {6, 8, false, {Tank(-9), Tank(0), Tank(9)}}},
         {{120, -100, 100, 28}, {360, 110, -110, 32}, {500, -90, 120, 26}}},
        {"Airplane03",
         33,
         10,
         {{0, 15, 0},
          {8, 16, 60},
          {24, 18, 118},
          {26, 17, 178},
          {10, 15, 236},
          {-10, 14, 294},
          {-26, 16, 352},
          {-28, 18, 412},
          {-12, 17, 470},
          {8, 15, 528},
          {20, 14, 586},
          {16, 15, 644},
          {4, 15, 700}},
         {{0, 2, false, {Plane(-7, 2, 0), Plane(0, 4, 2.1f), Plane(7, 2, 4.2f)}},
          {2, 4, false, {Tank(-8), Tank(0), Tank(8)}},
          {4, 6, true, {Plane(-6, 3, 0.9f), Plane(6, 2, 2.6f), Tank(-3)}},
          {6, 8, false, {Plane(-8, 2, 0.4f, 4), Plane(0, 4, 1.9f, 4), Plane(8, 1, 3.3f, 4)}},
          {8, 10, false, {Tank(-7), Tank(7), Plane(-4, 3, 1.2f), Plane(4, 3, 2.8f)}}},
         {{100, -110, 90, 30}, {280, 100, -100, 26}, {450, -100, 110, 34}, {620, 90, -100, 28}}},
    };
}

// A float written with three decimals at most, so the files stay short and stable.
Json Num(float v) {
    // Rounds and divides in double: 0.1f widened as it is would print as 0.10000000149011612,
    // while this gives 0.1.
    return std::round(v * 1000.0) / 1000.0;
}
Json Vec(Vector3 v) {
    return Json::array({Num(v.x), Num(v.y), Num(v.z)});
}

// The turn about the y axis, with 0 along +z and 90 along +x. The height of the direction is
// ignored.
float HeadingDegrees(Vector3 direction) {
    return std::atan2(direction.x, direction.z) * 180 / kPi;
}

// The route as the craft's path agent sees it: its points with smooth handles, and the polyline of
// its samples (starting at waypoint 0) with arc lengths.
class Route {
public:
    Route(const std::vector<Vector3>& positions, float speed, const std::vector<GroupSpec>& groups) {
        const std::size_t n = positions.size();
        for (std::size_t i = 0; i < n; ++i) {
            Point p;
            p.name = "P" + std::to_string(i);
            p.uniqueTangent = true;
            p.position = positions[i];
            // An end point stands in for its own missing neighbour, so the chord there spans one
            // stretch instead of two, hence the larger fraction. In Airplane01, waypoint 0 gets
            // (4, 0, 55) / 3 = (1.33, 0, 18.33) and waypoint 1 gets (-8, 1, 110) / 6 = (-1.33,
            // 0.17, 18.33), handles of similar length.
            Vector3 before = positions[i > 0 ? i - 1 : i];
            Vector3 after = positions[i + 1 < n ? i + 1 : i];
            // Catmull-Rom handles: a sixth of the chord through the neighbours (a third at the ends).
            p.tangent = (after - before) * (i == 0 || i + 1 == n ? 1.0f / 3 : 1.0f / 6);
            p.rotation = {0, HeadingDegrees(after - before), 0};
            p.id = static_cast<int>(i);
            points.push_back(p);
        }
        // Waypoint 0 goes in by hand, and each stretch then adds its samples up to the next
        // waypoint. The three lists stay parallel: Airplane01's 8 stretches make 8 * 20 + 1 = 161
        // entries in each.
        samples.push_back(positions[0]);
        arcs.push_back(0);
        times.push_back(0);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            float stretchSpeed = speed;
            // The first entry waking at a waypoint sets the next stretch's speed; never at the start.
            for (const GroupSpec& g : groups)
                if (g.wake == static_cast<int>(i)) {
                    if (g.fast && i > 0) stretchSpeed = kFastSpeed;
                    // Only the first group in the list that wakes here counts, even if it is not
                    // fast and a later one is.
                    break;
                }
            for (Vector3 s : Orvanta::Waypoint::WaypointUtility::GetInterpolationPoints(
                     points[i], points[i + 1], kPlayerDetail)) {
                // At speed 8 a frame covers 0.133 units, so a step of 2.76 units takes 20.7
                // frames, counted as 21, or 0.35 s. The small 1e-6 keeps a step of an exact number
                // of frames from gaining one more through rounding.
                float step = Vector3::Distance(samples.back(), s);
                // The agent spends whole frames per sample: the rest of a step beyond it is dropped.
                double frames = std::ceil(step / (stretchSpeed * kFrame) - 1e-6);
                samples.push_back(s);
                arcs.push_back(arcs.back() + step);
                times.push_back(times.back() + frames * kFrame);
            }
        }
    }

    const std::vector<Point>& Points() const { return points; }
    float Length() const { return arcs.back(); }
    float Duration() const { return static_cast<float>(times.back()); }
    // Relies on each stretch having added exactly kPlayerDetail samples: waypoint 2 is entry 40.
    float ArcOfWaypoint(int k) const { return arcs[static_cast<std::size_t>(k) * kPlayerDetail]; }
    float TimeOfWaypoint(int k) const {
        return static_cast<float>(times[static_cast<std::size_t>(k) * kPlayerDetail]);
    }

    // The craft's arc length at time t (beyond the end: continuing at the last stretch's pace).
    float ArcAtTime(float t) const {
        if (t <= 0) return 0;
        // Finds the first sample not earlier than t, so the one before it is strictly earlier and
        // the division below cannot be by zero, even where two samples share a time.
        auto it = std::lower_bound(times.begin(), times.end(), static_cast<double>(t));
        if (it == times.end()) {
            std::size_t last = times.size() - 1;
            // Extends the final sample step in a straight line. Planes need this because they are
            // laid out until 4 s after their deadline, which may lie past the route's end.
            double pace = (arcs[last] - arcs[last - 1]) / (times[last] - times[last - 1]);
            return static_cast<float>(arcs[last] + pace * (t - times[last]));
        }
        std::size_t i = static_cast<std::size_t>(it - times.begin());
        if (i == 0) return 0;
        // Halfway in time between two samples gives halfway in arc length: between 0.35 s and 0.70
        // s, t = 0.525 gives f = 0.5.
        double f = (t - times[i - 1]) / (times[i] - times[i - 1]);
        return static_cast<float>(arcs[i - 1] + f * (arcs[i] - arcs[i - 1]));
    }

    // The point at arc length s (beyond the end: along the last direction).
    Vector3 PositionAt(float s) const {
        // Nothing is extended backward: a negative s yields waypoint 0 itself.
        if (s <= 0) return samples.front();
        // DirectionAt is horizontal, so past the end the point keeps the height of the last
        // sample.
        if (s >= arcs.back()) return samples.back() + DirectionAt(s) * (s - arcs.back());
        // Segment picks a stretch with arcs[i] <= s < arcs[i + 1], so samples that coincide are
        // passed over and the division is by a positive length.
        std::size_t i = Segment(s);
        float f = (s - arcs[i]) / (arcs[i + 1] - arcs[i]);
        return Vector3::LerpUnclamped(samples[i], samples[i + 1], f);
    }

    // The horizontal direction of travel at arc length s.
    Vector3 DirectionAt(float s) const {
        // Arc lengths before the start or beyond the end take the direction of the first or last
        // piece. The direction is that of the straight piece between two samples, so it changes in
        // small jumps.
        std::size_t i = Segment(std::clamp(s, 0.0f, arcs.back() - 1e-3f));
        Vector3 d = samples[i + 1] - samples[i];
        d.y = 0;
        return d.Normalized();
    }
    // Up crossed with forward: heading along +z gives +x as the right-hand side.
    Vector3 RightAt(float s) const { return Vector3::Cross(Vector3::up(), DirectionAt(s)).Normalized(); }

private:
    std::size_t Segment(float s) const {
        auto it = std::upper_bound(arcs.begin(), arcs.end(), s);
        std::size_t i = static_cast<std::size_t>(it - arcs.begin());
        // The upper limit keeps i + 1 a valid index. With arcs 0, 3, 6, s = 3 gives segment 1, and
        // so does s = 6 or more.
        return std::min(i == 0 ? 0 : i - 1, arcs.size() - 2);
    }

    // Only `points` is written to the player's path file; the three lists below serve the
    // estimates.
    std::vector<Point> points;
    std::vector<Vector3> samples;
    std::vector<float> arcs;
    std::vector<double> times;
};

// A small deterministic generator for the scenery (the same seed gives the same level).
class Scatter {
public:
    // The unsigned product wraps, which spreads neighbouring seeds far apart. The state must not
    // be zero, since the shifts in Value would keep it there.
    explicit Scatter(std::uint32_t seed) : state(seed * 2654435761u + 1) {}
    float Value() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Takes the low 24 bits and divides by 2^24. A float holds 24 bits exactly, so the result
        // can be 0 but never 1.
        return (state & 0xFFFFFF) / float(0x1000000);
    }
    // Uses up one draw per call, so adding, removing or moving a call changes the scenery
    // generated after it.
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

private:
    std::uint32_t state;
};

Json PointJson(const Point& p) {
    // Keys come out in the order written here, since Json is the ordered variant, which keeps
    // regenerated files comparable line by line.
    return Json{{"name", p.name},
                {"uniqueTangent", p.uniqueTangent},
                {"position", Vec(p.position)},
                {"rotation", Vec(p.rotation)},
                {"tangentL", Vec(p.tangentL)},
                {"tangentR", Vec(p.tangentR)},
                {"tangent", Vec(p.tangent)},
                {"id", p.id}};
}

Json PathJson(const std::vector<Point>& points) {
    Json list = Json::array();
    for (const Point& p : points)
        list.push_back(PointJson(p));
    return Json{{"type", "WaypointData"}, {"fields", {{"points", list}}}};
}

// A path of straight segments through `positions`.
std::vector<Point> Polyline(const std::vector<Vector3>& positions, const std::string& prefix) {
    // The handles keep Point's defaults; only position, name and id are set. Ids follow the order
    // of the positions, as they do on the player's path.
    std::vector<Point> points;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Point p(positions[i]);
        p.name = prefix + std::to_string(i);
        p.id = static_cast<int>(i);
        points.push_back(p);
    }
    return points;
}

// Sums the straight distances between neighbours; fewer than two positions give 0.
float Length(const std::vector<Vector3>& positions) {
    float total = 0;
    for (std::size_t i = 1; i < positions.size(); ++i)
        total += Vector3::Distance(positions[i - 1], positions[i]);
    return total;
}

Json Shape(const std::string& name, const char* mesh, Vector3 position, Vector3 rotation, Vector3 scale,
           const char* color) {
    // Json::array spells the list out, because nlohmann reads a plain braced list as an object
    // when every element is a pair beginning with a string.
    return Json{
        {"name", name},
        {"components", Json::array({Json{{"type", "Transform"},
                                         {"localPosition", Vec(position)},
                                         {"localRotation", Vec(rotation)},
                                         {"localScale", Vec(scale)}},
                                    Json{{"type", "MeshRenderer"}, {"mesh", mesh}, {"color", color}}})}};
}

// The children's positions are relative to the group, so a tree or house is modelled around its
// own origin and then moved and turned as a whole.
Json Group(const std::string& name, Vector3 position, float heading, Json children) {
    return Json{{"name", name},
                {"components", Json::array({Json{{"type", "Transform"},
                                                 {"localPosition", Vec(position)},
                                                 {"localRotation", Vec({0, heading, 0})}}})},
                {"children", std::move(children)}};
}

Json Tree(Scatter& r, Vector3 at, int index) {
    // Initializers in one declaration run from left to right, so the height is drawn before the
    // width. Both crown and trunk scale with h: for h = 5 they are centred at 3.1 and 0.75.
    float h = r.Range(3.5f, 7.5f), w = r.Range(2.2f, 3.6f);
    const char* leaves = r.Value() < 0.5f ? "#3E7D3A" : "#2F6B34";
    return Group(
        "Tree" + std::to_string(index), at, 0,
        Json::array({Shape("Trunk", "Cylinder", {0, h * 0.15f, 0}, {}, {0.45f, h * 0.15f, 0.45f}, "#6B4A2E"),
                     Shape("Crown", "Cone", {0, h * 0.62f, 0}, {}, {w, h * 0.8f, w}, leaves)}));
}

Json House(Scatter& r, Vector3 at, float heading, int index) {
    float w = r.Range(5, 8), d = r.Range(5, 9), h = r.Range(3, 5);
    const char* walls = r.Value() < 0.5f ? "#E8DCC2" : "#D9C7A3";
    // The walls are centred at half their height so that they rest on the ground. The roof is a
    // box tipped by 45 degrees, its lower half sunk into the walls: for w = 6 its side is 4.32 and
    // its diagonal 6.11, just wider than the house.
    return Group("House" + std::to_string(index), at, heading,
                 Json::array({Shape("Walls", "Box", {0, h / 2, 0}, {}, {w, h, d}, walls),
                              Shape("Roof", "Box", {0, h + 0.6f, 0}, {0, 0, 45},
                                    {w * 0.72f, w * 0.72f, d * 1.05f}, "#A8432F")}));
}

Json Hill(Scatter& r, Vector3 at, int index) {
    float w = r.Range(28, 60), h = r.Range(8, 18);
    // The sphere is centred on `at`, which Scenery puts at ground height, so the lower half is
    // buried and the upper half forms the hill.
    return Shape("Hill" + std::to_string(index), "Sphere", at, {}, {w, h, w * r.Range(0.7f, 1.2f)},
                 r.Value() < 0.5f ? "#5E9448" : "#6FA352");
}

Json Cloud(Scatter& r, Vector3 at, int index) {
    Json puffs = Json::array();
    // Value stays below 1, so the cast yields 0, 1 or 2 and a cloud has 3 to 5 puffs.
    int count = 3 + static_cast<int>(r.Value() * 3);
    for (int i = 0; i < count; ++i) {
        float s = r.Range(5, 9);
        puffs.push_back(Shape("Puff" + std::to_string(i), "Sphere",
                              {r.Range(-6, 6), r.Range(-1, 1.5f), r.Range(-4, 4)}, {},
                              {s * 1.4f, s * 0.8f, s}, "#FFFFFF"));
    }
    return Group("Cloud" + std::to_string(index), at, 0, puffs);
}

Json Scenery(const Route& route, std::uint32_t seed) {
    Scatter r(seed);
    Json items = Json::array();
    int trees = 0, houses = 0, hills = 0, clouds = 0;
    // Places a row every 9 units and goes on 160 units past the route's end: a route of 450 units
    // gets 70 rows. The rows at -20, -11 and -2 share waypoint 0 as their centre, because
    // PositionAt does not go backward.
    for (float s = -20; s < route.Length() + 160; s += 9) {
        Vector3 base = route.PositionAt(s);
        // Drops the route's height so that trees, houses and hills stand on the ground plane at y
        // = 0.
        base.y = 0;
        Vector3 right = route.RightAt(s);
        for (float side : {-1.0f, 1.0f}) {
            // One roll decides for each side of a row: below 0.28 a tree, from there to 0.31 a
            // house, otherwise nothing. The position is drawn even when nothing is placed, so it
            // uses up draws either way.
            float roll = r.Value();
            Vector3 at = base + right * (side * r.Range(16, 70)) + route.DirectionAt(s) * r.Range(-4, 4);
            if (roll < 0.28f)
                items.push_back(Tree(r, at, trees++));
            else if (roll < 0.31f)
                items.push_back(
                    House(r, at, HeadingDegrees(route.DirectionAt(s)) + r.Range(-20, 20), houses++));
        }
        // A hill appears in about 7 rows of 100, on a random side and at least 60 units from the
        // route's centre line.
        if (r.Value() < 0.07f) {
            float side = r.Value() < 0.5f ? -1.0f : 1.0f;
            items.push_back(Hill(r, base + right * (side * r.Range(60, 130)), hills++));
        }
        if (r.Value() < 0.05f) {
            float side = r.Value() < 0.5f ? -1.0f : 1.0f;
            Vector3 at = base + right * (side * r.Range(20, 70));
            // Clouds hang at 34 to 52 units, above the routes, whose waypoints lie between 13 and
            // 18.
            at.y = r.Range(34, 52);
            items.push_back(Cloud(r, at, clouds++));
        }
    }
    return Json{{"name", "Scenery"}, {"children", items}};
}

// Writes `json` to `file` (folders created); false after reporting why.
bool Write(const std::filesystem::path& file, const Json& json) {
    // With an error code this call does not throw; a folder that could not be made shows up as a
    // file that cannot be opened.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file);
    if (!out) {
        std::fprintf(stderr, "level_generator: cannot write %s\n", file.string().c_str());
        return false;
    }
    out << json.dump(1) << "\n";
    std::printf("%s\n", file.string().c_str());
    return static_cast<bool>(out);
}

// Sets only position and turn, so the template's scale is left alone.
Json TransformOverride(Vector3 position, float heading) {
    return Json{{"component", "Transform"},
                {"fields", {{"localPosition", Vec(position)}, {"localRotation", Vec({0, heading, 0})}}}};
}

// The route comes first, because its timing decides where the enemies go. Path files are written
// before the template that names them, and the first failed write ends the level, leaving the
// files already written in place.
bool WriteLevel(const LevelSpec& spec, const std::filesystem::path& assets) {
    Route route(spec.route, spec.speed, spec.groups);
    const std::string pathFolder = "Paths/" + spec.name + "/";
    if (!Write(assets / (pathFolder + "Player.json"), PathJson(route.Points()))) return false;

    Json children = Json::array();
    const Vector3 start = spec.route[0];
    // Id 10 is what `playerManager` refers to further down, so the two must change together. The
    // craft starts at waypoint 0, turned toward waypoint 1.
    children.push_back(Json{
        {"id", 10},
        {"template", "Prefabs/Player/Airplane"},
        {"name", "Player"},
        {"overrides",
         Json::array(
             {TransformOverride(start, HeadingDegrees(spec.route[1] - start)),
              Json{{"component", "WaypointSimpleAgent"},
                   {"fields", {{"waypointData", {{"asset", "Paths/" + spec.name + "/Player"}}}}}},
              Json{{"component", "PlayerManager"}, {"fields", {{"movementSpeed", Num(spec.speed)}}}}})}});

    Json enemiesList = Json::array();
    Json scenario = Json::array();
    Json enemyObjects = Json::array();
    // Object ids must be unique within the file: the level is 1, the craft 10, enemies count up
    // from 100 and fliers from 301, so enemy ids have to stay below that.
    int nextId = 100, planes = 0, tanks = 0;
    for (const GroupSpec& group : spec.groups) {
        Json members = Json::array();
        const float tWake = route.TimeOfWaypoint(group.wake);
        const float tDeadline = route.TimeOfWaypoint(group.deadline);
        const float sDeadline = route.ArcOfWaypoint(group.deadline);
        for (const EnemySpec& e : group.enemies) {
            const int id = nextId++;
            Json object{{"id", id}};
            if (e.kind == Kind::Tank) {
                // Tanks are placed from the deadline alone; the wake-up has no influence. Adding
                // 180 degrees turns them back along the route, facing the oncoming craft.
                float s = sDeadline + kTankLead;
                Vector3 at = route.PositionAt(s) + route.RightAt(s) * e.lateral;
                at.y = 0;
                object["template"] = "Prefabs/Enemies/Tank";
                object["name"] = "Tank" + std::to_string(++tanks);
                object["overrides"] =
                    Json::array({TransformOverride(at, HeadingDegrees(route.DirectionAt(s)) + 180)});
            } else {
                // The plane's path: where it should be every 0.75 s from its wake-up to 4 s past its
                // deadline.
                std::vector<Vector3> positions;
                // The extra 4 s keep the plane moving after its deadline instead of stopping right
                // at it.
                const float tEnd = tDeadline + 4;
                // Waking at 0 with a deadline at 14 s gives points at 0, 0.75 and so on to 18,
                // which is 25. The small margin keeps the last point when the summed times land a
                // hair above tEnd.
                for (float t = tWake; t <= tEnd + 1e-3f; t += kEnemyPointSeconds) {
                    // Runs from 0 at the wake-up to 1 at the deadline and then stays there, so the
                    // lead stops shrinking.
                    float f = std::clamp((t - tWake) / (tDeadline - tWake), 0.0f, 1.0f);
                    // The lead is added to where the craft should be at that moment: halfway
                    // through, a lead from 55 to 28 is 55 - 27 * 0.5 = 41.5 units.
                    float s = route.ArcAtTime(t) + e.leadStart + (e.leadEnd - e.leadStart) * f;
                    // A plane with lateral -5 and weave 3 swings between -8 and -2. Different
                    // phases keep the planes of a group from swinging in step.
                    float side =
                        e.lateral + e.weave * std::sin(2 * kPi * (t - tWake) / e.weavePeriod + e.phase);
                    positions.push_back(route.PositionAt(s) + route.RightAt(s) * side +
                                        Vector3(0, e.height, 0));
                }
                // The same name serves the file, the object and the asset reference. The counter
                // runs across all groups of the level, so paths do not overwrite each other.
                const std::string pathName = "Plane" + std::to_string(++planes);
                if (!Write(assets / (pathFolder + pathName + ".json"), PathJson(Polyline(positions, "E"))))
                    return false;
                // The agent loses a little on every sample too; a few percent more speed keeps the pace.
                float speed = Length(positions) / (tEnd - tWake) * 1.06f;
                object["template"] = "Prefabs/Enemies/Plane";
                object["name"] = pathName;
                // Reading positions[1] relies on the path lasting longer than 4 s, which gives at
                // least six points.
                object["overrides"] = Json::array(
                    {TransformOverride(positions[0], HeadingDegrees(positions[1] - positions[0])),
                     Json{{"component", "WaypointSimpleAgent"},
                          {"fields", {{"waypointData", {{"asset", "Paths/" + spec.name + "/" + pathName}}}}}},
                     Json{{"component", "EnemyManager"}, {"fields", {{"movementSpeed", Num(speed)}}}}});
            }
            // The object itself goes under "Enemies" in the scene tree, while the level's list and
            // its group hold only references to its id.
            enemyObjects.push_back(object);
            enemiesList.push_back(Json{{"ref", id}});
            members.push_back(Json{{"ref", id}});
        }
        scenario.push_back(Json{{"ActivateWaypointId", group.wake},
                                {"DeactivateWaypointId", group.deadline},
                                {"Type", group.fast ? "Fast" : "Default"},
                                {"Enemies", members}});
    }
    children.push_back(Json{{"name", "Enemies"}, {"children", enemyObjects}});

    Json fliers = Json::array();
    int flierIndex = 0;
    for (const FlierSpec& f : spec.fliers) {
        Vector3 base = route.PositionAt(f.along);
        Vector3 right = route.RightAt(f.along);
        Vector3 ahead = route.DirectionAt(f.along);
        // Four points cross the route while moving ahead and sinking. For {140, -90, 110, 26} the
        // sides are -90, 10, 110 and 242, and the heights relative to the route are 26, 22, 12 and
        // -12.
        std::vector<Vector3> positions{base + right * f.fromSide + Vector3(0, f.height, 0),
                                       base + right * ((f.fromSide + f.toSide) * 0.5f) + ahead * 20 +
                                           Vector3(0, f.height - 4, 0),
                                       base + right * f.toSide + ahead * 40 + Vector3(0, f.height - 14, 0),
                                       base + right * (f.toSide * 2.2f) + ahead * 60 + Vector3(0, -12, 0)};
        const std::string pathName = "Flier" + std::to_string(++flierIndex);
        if (!Write(assets / (pathFolder + pathName + ".json"), PathJson(Polyline(positions, "F"))))
            return false;
        // The speed is not overridden, unlike the enemies', so a flier moves at its template's
        // pace.
        fliers.push_back(Json{
            {"id", 300 + flierIndex},
            {"template", "Prefabs/FirePlane"},
            {"name", pathName},
            {"overrides",
             Json::array({TransformOverride(positions[0], HeadingDegrees(positions[1] - positions[0])),
                          Json{{"component", "WaypointSimpleAgent"},
                               {"fields",
                                {{"waypointData", {{"asset", "Paths/" + spec.name + "/" + pathName}}}}}}})}});
    }
    children.push_back(Json{{"name", "Fliers"}, {"children", fliers}});
    // Scenery has its own generator seeded from the level, so changing groups or enemies alone
    // leaves it as it was.
    children.push_back(Scenery(route, spec.seed));

    // Ties the objects together by id: the craft, the flat list of enemies and the groups of the
    // scenario refer to children of the same root.
    Json level{{"type", "Level"},
               {"playerManager", {{"ref", 10}}},
               {"enemies", enemiesList},
               {"idleCameraLocalPosition", Vec({0, 2.3f, -8.5f})},
               {"activeCameraLocalPosition", Vec({0, 3.4f, -10.5f})},
               {"scenario", scenario}};
    Json file{{"objects", Json::array({Json{{"id", 1},
                                            {"name", spec.name},
                                            {"components", Json::array({level})},
                                            {"children", children}}})}};
    std::printf("%s: %.0f units, about %.0f s at %.0f units/s\n", spec.name.c_str(), route.Length(),
                route.Duration(), spec.speed);
    return Write(assets / ("Prefabs/Levels/" + spec.name + ".json"), file);
}

} // namespace

// Without an argument the assets folder built into the program is used. The first level that
// cannot be written ends the run with exit code 1, and the levels after it are not attempted.
int main(int argc, char** argv) {
    std::filesystem::path assets = argc > 1 ? argv[1] : KESTRION_DEFAULT_ASSETS;
    for (const LevelSpec& level : Levels())
        if (!WriteLevel(level, assets)) return 1;
    return 0;
}
