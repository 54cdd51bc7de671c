/*
 * Walks each route in fixed steps of arc length and places scenery beside it, collecting JSON
 * objects in one list. The scene picks the ground scenery, clouds follow for the same route, and
 * the islands handed in by the caller come last. One random generator and one name counter run
 * through the whole level, so adding, removing or reordering a draw changes what is placed after
 * it.
 */
#include "Scenery.h"

#include <string>

namespace level_generator {
namespace {

using engine::Vector3;

// Running counts for the names of the scenery objects.
struct Names {
    // Shared by all kinds, so the numbers have gaps within a kind: Tree0, House1, Tree2. Parts
    // inside a group, such as puffs and palms, are numbered locally instead.
    int n = 0;
    std::string Next(const char* kind) { return kind + std::to_string(n++); }
};

// Trunk and crown heights follow from h: at h = 5 the trunk is centred at 0.75 and the crown, 4
// high, at 3.1.
Json Tree(Scatter& r, Vector3 at, Names& names) {
    float h = r.Range(3.5f, 7.5f), w = r.Range(2.2f, 3.6f);
    const char* leaves = r.Value() < 0.5f ? "#3E7D3A" : "#2F6B34";
    return Group(
        names.Next("Tree"), at, 0,
        Json::array({Shape("Trunk", "Cylinder", {0, h * 0.15f, 0}, {}, {0.45f, h * 0.15f, 0.45f}, "#6B4A2E"),
                     Shape("Crown", "Cone", {0, h * 0.62f, 0}, {}, {w, h * 0.8f, w}, leaves)}));
}

Json House(Scatter& r, Vector3 at, float heading, Names& names) {
    float w = r.Range(5, 8), d = r.Range(5, 9), h = r.Range(3, 5);
    const char* walls = r.Value() < 0.5f ? "#E8DCC2" : "#D9C7A3";
    const char* roof = r.Value() < 0.7f ? "#A8432F" : "#5B6770";
    // The roof is a square bar turned 45 degrees, so an edge forms the ridge. Its diagonal is 0.72
    // * 1.414, about 1.02 times the wall width, which makes it just cover the walls; for w = 6
    // that is 6.1.
    return Group(names.Next("House"), at, heading,
                 Json::array({Shape("Walls", "Box", {0, h / 2, 0}, {}, {w, h, d}, walls),
                              Shape("Roof", "Box", {0, h + 0.6f, 0}, {0, 0, 45},
                                    {w * 0.72f, w * 0.72f, d * 1.05f}, roof)}));
}

// The callers give a point at height 0 and the sphere is centred there, so only its upper half
// shows as a hill.
Json Hill(Scatter& r, Vector3 at, Names& names, const char* light, const char* dark) {
    const float w = r.Range(28, 60), h = r.Range(8, 18), d = w * r.Range(0.7f, 1.2f);
    const char* color = r.Value() < 0.5f ? light : dark;
    return Shape(names.Next("Hill"), "Sphere", at, {}, {w, h, d}, color);
}

Json Cloud(Scatter& r, Vector3 at, Names& names) {
    Json puffs = Json::array();
    // Gives 3 to 5 puffs as long as Value stays below 1.
    int count = 3 + static_cast<int>(r.Value() * 3);
    for (int i = 0; i < count; ++i) {
        float s = r.Range(5, 9);
        puffs.push_back(Shape("Puff" + std::to_string(i), "Sphere",
                              {r.Range(-6, 6), r.Range(-1, 1.5f), r.Range(-4, 4)}, {},
                              {s * 1.4f, s * 0.8f, s}, "#FFFFFF"));
    }
    return Group(names.Next("Cloud"), at, 0, puffs);
}

Json Palm(Scatter& r, Vector3 at, const std::string& name) {
    float h = r.Range(3.5f, 5.5f), lean = r.Range(-12, 12);
    Json leaves = Json::array();
    // Each leaf is a long box centred on the trunk, so three of them at 0, 60 and 120 degrees make
    // six tips.
    for (int i = 0; i < 3; ++i)
        leaves.push_back(Shape("Leaf" + std::to_string(i), "Box", {0, h, 0}, {r.Range(-20, 20), 60.0f * i, 0},
                               {4.2f, 0.12f, 0.9f}, "#3F8F3A"));
    // Only 0.3 of the lean is used, at most 3.6 degrees. The leaves stay centred above the foot,
    // and a stronger tilt would pull the trunk's top away from them.
    leaves.push_back(
        Shape("Trunk", "Cylinder", {0, h / 2, 0}, {0, 0, lean * 0.3f}, {0.35f, h / 2, 0.35f}, "#8A6A44"));
    return Group(name, at, r.Range(0, 360), leaves);
}

// An island of sand with a green top and palms; `radius` across the sand.
Json Island(Scatter& r, Vector3 at, float radius, Names& names) {
    Json parts = Json::array(
        {Shape("Sand", "Sphere", {0, -0.4f, 0}, {}, {radius * 2, 2.6f, radius * 1.7f}, "#E9D8A6"),
         Shape("Grass", "Sphere", {0, 0.4f, 0}, {}, {radius * 1.3f, 2.4f, radius * 1.1f}, "#6FA352")});
    int palms = 1 + static_cast<int>(r.Value() * 3);
    // Palms stay within half the radius one way and 0.4 of it the other, well inside the sand,
    // which reaches 1 and 0.85 of the radius.
    for (int i = 0; i < palms; ++i)
        parts.push_back(
            Palm(r, {r.Range(-radius * 0.5f, radius * 0.5f), 0.8f, r.Range(-radius * 0.4f, radius * 0.4f)},
                 "Palm" + std::to_string(i)));
    return Group(names.Next("Island"), at, r.Range(0, 360), parts);
}

Json Rock(Scatter& r, Vector3 at, Names& names) {
    // One draw per statement: the order of a call's arguments is the compiler's choice.
    const float s = r.Range(2.5f, 6);
    // Draws inside braces run from left to right, unlike call arguments, so these two lines keep a
    // fixed order as well.
    const Vector3 turn{r.Range(0, 40), r.Range(0, 360), 0};
    const Vector3 size{s, s * r.Range(0.5f, 0.9f), s * r.Range(0.7f, 1.1f)};
    const char* color = r.Value() < 0.5f ? "#7A7F86" : "#8C8F94";
    return Shape(names.Next("Rock"), "Sphere", at, turn, size, color);
}

Json Sailboat(Scatter& r, Vector3 at, float heading, Names& names) {
    const char* sail = r.Value() < 0.6f ? "#FAFAF5" : "#F4A259";
    // The keel is 0.02 wider and longer than the hull, so its colour shows where the two overlap.
    return Group(names.Next("Sailboat"), at, heading,
                 Json::array({Shape("Hull", "Box", {0, 0.3f, 0}, {}, {1.4f, 0.7f, 4.2f}, "#F1F3F5"),
                              Shape("Keel", "Box", {0, 0.02f, 0}, {}, {1.42f, 0.16f, 4.22f}, "#2F6FD6"),
                              Shape("Mast", "Cylinder", {0, 3.0f, 0.2f}, {}, {0.1f, 2.6f, 0.1f}, "#6B4A2E"),
                              Shape("Sail", "Box", {0, 3.0f, -0.6f}, {}, {0.06f, 4.2f, 1.8f}, sail)}));
}

// Takes no random draws, so its parts are the same each time; only the place varies.
Json Lighthouse(Vector3 at, Names& names) {
    return Group(names.Next("Lighthouse"), at, 0,
                 Json::array({Shape("Rock", "Sphere", {0, 0, 0}, {}, {9, 3, 8}, "#7A7F86"),
                              Shape("Tower", "Cylinder", {0, 5, 0}, {}, {1.8f, 5, 1.8f}, "#F5F5F0"),
                              Shape("Band", "Cylinder", {0, 6.5f, 0}, {}, {1.85f, 1.2f, 1.85f}, "#D62828"),
                              Shape("Lamp", "Cylinder", {0, 10.6f, 0}, {}, {1.2f, 0.8f, 1.2f}, "#FFE27A"),
                              Shape("Cap", "Cone", {0, 11.8f, 0}, {}, {1.8f, 1.2f, 1.8f}, "#D62828")}));
}

// The deck's 30 units lie across the heading. The river's banks are 26 wide, so it reaches 2 units
// past them on each side, while the piers at 6 stand in the 18-wide water.
Json Bridge(Vector3 at, float heading, Names& names) {
    return Group(names.Next("Bridge"), at, heading,
                 Json::array({Shape("Deck", "Box", {0, 1.6f, 0}, {}, {30, 0.5f, 3.2f}, "#B7AFA3"),
                              Shape("RailL", "Box", {0, 2.1f, 1.5f}, {}, {30, 0.5f, 0.15f}, "#8C8577"),
                              Shape("RailR", "Box", {0, 2.1f, -1.5f}, {}, {30, 0.5f, 0.15f}, "#8C8577"),
                              Shape("PierL", "Box", {-6, 0.8f, 0}, {}, {1.2f, 1.6f, 2.6f}, "#8C8577"),
                              Shape("PierR", "Box", {6, 0.8f, 0}, {}, {1.2f, 1.6f, 2.6f}, "#8C8577")}));
}

// The river the helicopters follow: flat strips of water under the route, with sandy banks.
void River(const Route& route, Json& items, Names& names) {
    // Strips are 12 units long or a little more but only 10 apart; the overlap closes the gaps
    // that bends would open. No random draws are made here, so changes to the river leave the
    // other scenery as it was.
    const float step = 10;
    for (float s = -40; s < route.Length() + 120; s += step) {
        Vector3 at = route.PositionAt(s);
        // Replaces the route's flying height. With the offsets below, the water's top is at 0.11
        // and the bank's at 0.07, so the water covers the middle of the bank and leaves 4 units of
        // sand on each side.
        at.y = 0.04f;
        const float heading = HeadingDegrees(route.DirectionAt(s));
        items.push_back(Group(
            names.Next("River"), at, heading,
            Json::array({Shape("Bank", "Box", {0, -0.02f, 0}, {}, {26, 0.1f, step + 2}, "#D9C99A"),
                         Shape("Water", "Box", {0, 0.02f, 0}, {}, {18, 0.1f, step + 2.5f}, "#4A90C2")})));
    }
}

void Airfields(Scatter& r, const Route& route, Json& items, Names& names) {
    for (float s = -20; s < route.Length() + 160; s += 9) {
        Vector3 base = route.PositionAt(s);
        // The route may be high in the air; scenery stands on the ground beneath it.
        base.y = 0;
        Vector3 right = route.RightAt(s);
        for (float side : {-1.0f, 1.0f}) {
            float roll = r.Value();
            // Drawn even when nothing gets placed. Starting at 16 keeps a clear strip along the
            // route.
            const float out = r.Range(16, 70), along = r.Range(-4, 4);
            Vector3 at = base + right * (side * out) + route.DirectionAt(s) * along;
            // One roll is held against rising limits: 0.10 gives a tree, 0.30 a house, and 0.31 or
            // more leaves the spot empty.
            if (roll < 0.28f)
                items.push_back(Tree(r, at, names));
            else if (roll < 0.31f)
                items.push_back(House(r, at, HeadingDegrees(route.DirectionAt(s)) + r.Range(-20, 20), names));
        }
        // A hill can be 72 deep (60 * 1.2) and so reach 36 towards the route; from 60 out, that
        // still leaves 24 units free.
        if (r.Value() < 0.07f) {
            float side = r.Value() < 0.5f ? -1.0f : 1.0f;
            items.push_back(Hill(r, base + right * (side * r.Range(60, 130)), names, "#5E9448", "#6FA352"));
        }
    }
}

void Seas(Scatter& r, const Route& route, Json& items, Names& names) {
    for (float s = 0; s < route.Length() + 200; s += 14) {
        Vector3 base = route.PositionAt(s);
        base.y = 0;
        Vector3 right = route.RightAt(s);
        const float side = r.Value() < 0.5f ? -1.0f : 1.0f;
        const float roll = r.Value();
        // At most one object per step, on one side. The limits add up: 16% islands, 14% rocks, 8%
        // sailboats, 2% lighthouses, and the remaining 60% open water. A roll of 0.35 is a
        // sailboat.
        if (roll < 0.16f) {
            // The largest island at the smallest distance still leaves 26 units of water beside
            // the route.
            const float out = r.Range(40, 110), radius = r.Range(7, 14);
            items.push_back(Island(r, base + right * (side * out), radius, names));
        } else if (roll < 0.30f)
            items.push_back(Rock(r, base + right * (side * r.Range(26, 90)), names));
        else if (roll < 0.38f) {
            const float out = r.Range(30, 100), turn = r.Range(-60, 60);
            items.push_back(
                Sailboat(r, base + right * (side * out), HeadingDegrees(route.DirectionAt(s)) + turn, names));
        } else if (roll < 0.40f)
            items.push_back(Lighthouse(base + right * (side * r.Range(60, 110)), names));
    }
}

void Valleys(Scatter& r, const Route& route, Json& items, Names& names) {
    River(route, items, names);
    // Arc lengths from which the next town and bridge are due. They start afresh for each route.
    float nextTown = 60, nextBridge = 140;
    for (float s = -20; s < route.Length() + 160; s += 10) {
        Vector3 base = route.PositionAt(s);
        base.y = 0;
        const Vector3 right = route.RightAt(s);
        const float heading = HeadingDegrees(route.DirectionAt(s));
        if (s >= nextTown) {
            // A town on one bank: a few houses in two rows facing the river.
            const float side = r.Value() < 0.5f ? -1.0f : 1.0f;
            // Gives 4 to 8 houses as long as Value stays below 1.
            const int houses = 4 + static_cast<int>(r.Value() * 5);
            for (int i = 0; i < houses; ++i) {
                // Odd and even houses alternate between rows about 20 and 31 units out, and each
                // pair moves 9 units along. House 5 is in the outer row, 18 units on. The rows run
                // straight in the direction at s and do not follow a bend.
                const float out = 20 + 11 * static_cast<float>(i % 2) + r.Range(0, 3), turn = r.Range(-8, 8);
                items.push_back(House(r,
                                      base + right * (side * out) +
                                          route.DirectionAt(s) * (9.0f * static_cast<float>(i / 2)),
                                      heading + turn, names));
            }
            // Counted from this step, not from the old mark. A town at 60 with a draw of 125 makes
            // the next one due at 185, and it is placed at the step at 190.
            nextTown = s + r.Range(110, 170);
        }
        if (s >= nextBridge) {
            items.push_back(Bridge(base, heading, names));
            nextBridge = s + r.Range(160, 240);
        }
        for (float side : {-1.0f, 1.0f})
            if (r.Value() < 0.35f) {
                // The bank ends 13 units from the middle, so trees from 16 outwards stand clear of
                // the river.
                const float out = r.Range(16, 60), along = r.Range(-4, 4);
                items.push_back(Tree(r, base + right * (side * out) + route.DirectionAt(s) * along, names));
            }
        if (r.Value() < 0.12f) {
            const float side = r.Value() < 0.5f ? -1.0f : 1.0f;
            items.push_back(Hill(r, base + right * (side * r.Range(55, 120)), names, "#7E9A4E", "#93A65C"));
        }
    }
}

void Clouds(Scatter& r, const Route& route, Json& items, Names& names, float chance) {
    for (float s = -20; s < route.Length() + 160; s += 9) {
        // The draw is made before skipping, so an empty step also uses up one number.
        if (r.Value() >= chance) continue;
        Vector3 base = route.PositionAt(s);
        const float side = r.Value() < 0.5f ? -1.0f : 1.0f;
        Vector3 at = base + route.RightAt(s) * (side * r.Range(20, 70));
        // An absolute height, so clouds do not rise or fall with the route.
        at.y = r.Range(34, 52);
        items.push_back(Cloud(r, at, names));
    }
}

} // namespace

Json Scenery(Scene scene, const std::vector<const Route*>& routes, std::uint32_t seed,
             const std::vector<Vector3>& islands) {
    // Not restarted per route: the second route of a double level carries on the sequence and gets
    // different scenery.
    Scatter r(seed);
    Json items = Json::array();
    Names names;
    for (const Route* route : routes) {
        switch (scene) {
        case Scene::Ships:
            Seas(r, *route, items, names);
            break;
        case Scene::Helicopters:
            Valleys(r, *route, items, names);
            break;
        default:
            Airfields(r, *route, items, names);
        }
        Clouds(r, *route, items, names, scene == Scene::Helicopters ? 0.03f : 0.05f);
    }
    // Placed after all scattered scenery, so one more island here does not disturb it. The radius
    // is fixed at 8, and only x and z of the given points are used.
    for (Vector3 at : islands)
        items.push_back(Island(r, {at.x, 0, at.z}, 8, names));
    return Json{{"name", "Scenery"}, {"children", items}};
}

} // namespace level_generator
