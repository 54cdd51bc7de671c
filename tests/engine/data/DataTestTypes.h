/*
 * Supplies the assets, components and plain structs that the data tests work on. Each Describe
 * binds names to fields, and for Linker also to methods, so generic code can reach them without
 * knowing the type. RegisterDataTestTypes must run before a test looks up a type or binds a method
 * by name. Some members are left undescribed on purpose, to show what generic code does not touch.
 */
#pragma once
#include "engine/RegisterEngineTypes.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Fields.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include <cstdint>
#include <string>
#include <vector>

// Types used by the data tests, registered by RegisterDataTestTypes().
namespace datatest {

// The names registered for this enum in RegisterDataTestTypes must be kept in step with these
// values.
enum class Speed { Slow = 0, Fast = 1 };

struct Point {
    std::string name;
    engine::Vector3 position;
    int id = 0;
    void Describe(engine::Fields& f) {
        f("name", name);
        f("position", position);
        // The field is described as id, with pointId kept as an earlier name for it.
        f("id", id).formerly("pointId");
    }
};

// Holds Points both in a list and directly, so that nested structs are covered in both forms.
struct Route {
    std::vector<Point> points;
    Point start;
    void Describe(engine::Fields& f) {
        f("points", points);
        f("start", start);
    }
};

// One field for each kind of value the descriptions handle: integers of several widths, floating
// point, text, an enum, math types, references and lists. A field added here is covered only if
// Describe lists it as well.
class AllFields : public engine::DataAsset {
public:
    bool flag = false;
    std::int8_t i8 = 0;
    std::uint8_t u8 = 0;
    std::int16_t i16 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    int count = 0;
    float ratio = 0;
    double precise = 0;
    std::string label;
    Speed speed = Speed::Slow;
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Vector4 v4;
    engine::Quaternion rotation;
    engine::Color color;
    engine::Color32 color32;
    engine::Rect rect;
    engine::Ref<engine::DataAsset> other;
    std::vector<int> ints;
    // The deepest nesting here: a list of routes, each with a list of points, each with a vector.
    std::vector<Route> routes;
    std::vector<engine::Ref<engine::DataAsset>> assets;
    int runtimeOnly = 7; // not described

    void Describe(engine::Fields& f) override {
        f("flag", flag);
        f("i8", i8);
        f("u8", u8);
        f("i16", i16);
        f("u32", u32);
        f("i64", i64);
        f("u64", u64);
        // Chained calls give one field several earlier names.
        f("count", count).formerly("number").formerly("amount");
        f("ratio", ratio);
        f("precise", precise);
        f("label", label);
        f("speed", speed);
        f("v2", v2);
        f("v3", v3);
        f("v4", v4);
        f("rotation", rotation);
        f("color", color);
        f("color32", color32);
        f("rect", rect);
        f("other", other);
        f("ints", ints);
        f("routes", routes);
        f("assets", assets);
    }
};

class PathAsset : public engine::DataAsset {
public:
    std::vector<Point> points;
    void Describe(engine::Fields& f) override { f("points", points); }
};

// Appends "<hook> <object name>" to Log() for every hook.
class Recorder : public engine::Component {
public:
    // The list is static and nothing here empties it, so a test that compares it must clear it
    // first.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    int value = 0;
    void Describe(engine::Fields& f) override { f("value", value); }

protected:
    void Wake() override { Log().push_back("wake " + sceneObject().name()); }
    void OnEnable() override { Log().push_back("enable " + sceneObject().name()); }
    void OnDisable() override { Log().push_back("disable " + sceneObject().name()); }
    void FirstFrame() override { Log().push_back("first " + sceneObject().name()); }
    void OnDestroy() override { Log().push_back("destroy " + sceneObject().name()); }
};

// Holds references of every kind, and a field the description leaves out.
class Linker : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Recorder> recorder;
    engine::Ref<engine::Transform> anchor;
    // The element type is the Component base, so one list can mix components of different types.
    std::vector<engine::Ref<engine::Component>> list;
    engine::Ref<PathAsset> path;
    int health = 100;
    Speed speed = Speed::Slow;
    int runtimeCounter = 7; // not described: a clone starts with 7
    // The bindable methods write to this and the next two fields, so a test can tell which method
    // ran and with what argument.
    int calls = 0;
    int lastArgument = 0;
    std::string lastText;

    void Describe(engine::Fields& f) override {
        f("target", target);
        f("recorder", recorder);
        f("anchor", anchor);
        f("list", list);
        f("path", path);
        f("health", health).formerly("hp");
        f("speed", speed);
        // Describing a method under a name is what makes it available to BoundMethod::Bind; a name
        // not listed gives an unbound result.
        f.Method("Ping", &Linker::Ping);
        f.Method("SetHealth", &Linker::SetHealth);
        f.Method("Say", &Linker::Say);
        f.Method("Touch", &Linker::Touch);
    }

    // It has no Describe, so a method taking it gets no argument field and the data passes through
    // as an opaque value.
    struct TouchData {
        int pointerId = 0;
    };
    void Ping() { ++calls; }
    // This records the argument in lastArgument and leaves the described health field unchanged.
    void SetHealth(int value) { lastArgument = value; }
    void Say(const std::string& text) { lastText = text; }
    void Touch(const TouchData& data) { lastArgument = data.pointerId; }
};

// Fields named like the keys of a component entry.
class Typed : public engine::Component {
public:
    int type = 0;
    std::string id;
    int size = 0;
    void Describe(engine::Fields& f) override {
        f("type", type);
        f("id", id);
        f("size", size);
    }
};

// Adds the engine's own types as well, so a test needs only this call. Tests call it repeatedly,
// each time on the registry returned by Get.
inline void RegisterDataTestTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Get();
    engine::RegisterEngineTypes(r);
    r.Register<AllFields>("AllFields");
    r.Register<PathAsset>("PathAsset");
    r.Register<Recorder>("Recorder");
    r.Register<Linker>("Linker");
    r.Register<Typed>("Typed");
    r.RegisterEnum<Speed>({{"Slow", Speed::Slow}, {"Fast", Speed::Fast}});
}

inline std::string FixtureRoot() {
    // The macro must be defined by the build as a string literal, since it is joined to the suffix
    // at compile time.
    return KESTRION_TEST_DATA_DIR "/engine";
}

} // namespace datatest
