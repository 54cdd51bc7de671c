/*
 * Checks how FieldCodec moves the described fields of an object to JSON, back from JSON, and
 * straight into another object. Read and Write in the fixture wrap the codec with a fresh error
 * list: Read hands the errors back as text, so an empty result means success, while Write itself
 * expects none. The round trip test chains the two, and the two tables of accepted and rejected
 * JSON use Read alone with a new AllFields for each row. Asset references are looked up by path,
 * so the resource root has to be set before a test body runs.
 */
#include "engine/data/FieldCodec.h"
#include "DataTestTypes.h"
#include "engine/core/Log.h"
#include "engine/testing/World.h"
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>

using namespace engine;
using namespace datatest;
using Json = nlohmann::ordered_json;

namespace {

class FieldCodecTest : public ::testing::Test {
protected:
    // Runs before each test, so in one process the registration is repeated and has to tolerate
    // that.
    void SetUp() override {
        RegisterDataTestTypes();
        Resources::SetRoot(FixtureRoot());
    }

    // Reads `fields` into `asset`; returns the error lines.
    std::vector<std::string> Read(AllFields& asset, const Json& fields) {
        // The context reports into this list, so the list is declared first and outlives it.
        DataErrors errors;
        DataContext context("Paths/Test.json", errors);
        // Adds "fields" to the error path for as long as the scope lives. A bad count is therefore
        // reported at "fields.count", and an unknown key at "fields" itself.
        DataContext::Scope scope(context, "fields");
        FieldCodec::ReadFields(TypeDescription::Of(asset), FieldBase(asset), fields, context,
                               typeid(AllFields));
        std::vector<std::string> lines;
        // The text joins file, path and message, as in "Paths/Test.json: fields.count: expected an
        // integer".
        for (const DataError& e : errors)
            lines.push_back(e.ToString());
        return lines;
    }

    // Starts from an empty object, so the result holds just what the codec wrote.
    Json Write(const AllFields& asset) {
        DataErrors errors;
        DataContext context("Paths/Test.json", errors);
        Json out = Json::object();
        FieldCodec::WriteFields(TypeDescription::Of(asset), FieldBase(asset), out, context);
        // An ASSERT macro returns without a value and would not compile in a function that returns
        // Json, so a failure here is recorded and the caller goes on.
        EXPECT_TRUE(errors.empty());
        return out;
    }

    engine::testing::World world;
};

// Uses values at the edges of their types, where a conversion through a narrower or differently
// signed type would change the result. The written JSON goes to Read as a value and not as text,
// so parsing plays no part here.
TEST_F(FieldCodecTest, EveryFieldTypeSurvivesAWriteAndARead) {
    auto* line = Resources::Load<PathAsset>("Paths/Line");
    ASSERT_NE(line, nullptr);
    AllFields original;
    original.flag = true;
    original.i8 = -128;
    original.u8 = 255;
    original.i16 = -32768;
    // Above 2147483647, so it would not survive a pass through a signed 32-bit integer.
    original.u32 = 4000000000u;
    original.i64 = std::numeric_limits<std::int64_t>::min();
    // 2^64 - 1 fits neither a signed 64-bit integer nor a double exactly, while the minimum above
    // needs a sign. The codec has to keep signed, unsigned and floating point numbers apart.
    original.u64 = std::numeric_limits<std::uint64_t>::max();
    original.count = -42;
    original.ratio = 0.1f;
    original.precise = 1.0 / 3.0;
    original.label = "Jäger \"one\"";
    original.speed = Speed::Fast;
    original.v2 = {1.5f, -2};
    original.v3 = {1, 2, 3};
    original.v4 = {4, 5, 6, 7};
    original.rotation = Quaternion::Euler(10, 20, 30);
    original.color = {0.25f, 0.5f, 0.75f, 0.125f};
    original.color32 = {1, 2, 250, 128};
    original.rect = {1, 2, 30, 40};
    original.other = line;
    original.ints = {3, 1, 2};
    // Nests structs in lists in structs, and ends with an empty Route that must still come back as
    // a second element.
    original.routes = {Route{{Point{"a", {1, 0, 0}, 1}, Point{"b", {2, 0, 0}, 2}}, Point{"s", {0, 0, 9}, 5}},
                       Route{}};
    // The null entry has to keep its place, or the list would come back with one element.
    original.assets = {line, nullptr};

    Json written = Write(original);
    // Widened to double, 0.1f would print as 0.10000000149011612. The codec has to choose the
    // short decimal that reads back as the same float.
    EXPECT_EQ(written["ratio"].dump(), "0.1");
    EXPECT_EQ(written["other"], (Json{{"asset", "Paths/Line"}}));

    AllFields copy;
    ASSERT_TRUE(Read(copy, written).empty());
    // Compares the whole output at once, which also covers parts not checked singly below, such as
    // the y and z of the rotation.
    EXPECT_EQ(Write(copy), written);
    EXPECT_TRUE(copy.flag);
    EXPECT_EQ(copy.i8, -128);
    EXPECT_EQ(copy.u8, 255);
    EXPECT_EQ(copy.i16, -32768);
    EXPECT_EQ(copy.u32, 4000000000u);
    EXPECT_EQ(copy.i64, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(copy.u64, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(copy.count, -42);
    EXPECT_EQ(copy.ratio, 0.1f);
    EXPECT_EQ(copy.precise, 1.0 / 3.0);
    EXPECT_EQ(copy.label, "Jäger \"one\"");
    EXPECT_EQ(copy.speed, Speed::Fast);
    EXPECT_EQ(copy.v2, original.v2);
    EXPECT_EQ(copy.v3, original.v3);
    EXPECT_EQ(copy.v4, original.v4);
    EXPECT_EQ(copy.rotation.x, original.rotation.x);
    EXPECT_EQ(copy.rotation.w, original.rotation.w);
    EXPECT_EQ(copy.color, original.color);
    EXPECT_EQ(copy.color32.b, 250);
    EXPECT_EQ(copy.color32.a, 128);
    EXPECT_EQ(copy.rect.width, 30);
    EXPECT_EQ(copy.other.Get(), line);
    EXPECT_EQ(copy.ints, original.ints);
    ASSERT_EQ(copy.routes.size(), 2u);
    ASSERT_EQ(copy.routes[0].points.size(), 2u);
    EXPECT_EQ(copy.routes[0].points[1].name, "b");
    EXPECT_EQ(copy.routes[0].start.position, Vector3(0, 0, 9));
    ASSERT_EQ(copy.assets.size(), 2u);
    EXPECT_EQ(copy.assets[0].Get(), line);
    EXPECT_EQ(copy.assets[1].Get(), nullptr);
    EXPECT_EQ(copy.runtimeOnly, 7);
}

// Covers the spellings a person may write by hand, beyond the ones Write produces. The check of a
// row looks only at the fields its JSON names.
TEST_F(FieldCodecTest, AcceptsEveryAuthoredForm) {
    struct Case {
        const char* fields;
        std::function<void(const AllFields&)> check;
    };
    // Three rotation components are Euler angles in degrees, so y = 90 turns forward to right.
    // Four are a quaternion, which is normalized: [0, 0, 0, 2] gives w = 2 / 2 = 1. A colour
    // without alpha is opaque, and "#FF8000" becomes 255/255, 128/255 and 0. An integer field
    // takes 5.0 because nothing is lost. Both "number" and "amount" also reach count, but its own
    // name wins when both are present, so count 1 with number 2 gives 1.
    const Case cases[] = {
        {R"({"v3": [1, 2, 3]})", [](const AllFields& a) { EXPECT_EQ(a.v3, Vector3(1, 2, 3)); }},
        {R"({"v2": {"x": 1, "y": 2}})", [](const AllFields& a) { EXPECT_EQ(a.v2, Vector2(1, 2)); }},
        {R"({"rotation": {"x": 0, "y": 90, "z": 0}})",
         [](const AllFields& a) { EXPECT_EQ(a.rotation * Vector3::forward(), Vector3::right()); }},
        {R"({"rotation": [0, 0, 0, 2]})", [](const AllFields& a) { EXPECT_FLOAT_EQ(a.rotation.w, 1); }},
        {R"({"color": "#FF8000"})",
         [](const AllFields& a) { EXPECT_EQ(a.color, Color(1, 128 / 255.0f, 0, 1)); }},
        {R"({"color": {"r": 1, "g": 0, "b": 0}})",
         [](const AllFields& a) { EXPECT_EQ(a.color, Color::red()); }},
        {R"({"color32": "#01020380"})",
         [](const AllFields& a) {
             // Eight hex digits are read as the bytes r, g, b, a: 01, 02, 03, 80.
             EXPECT_EQ(a.color32.a, 0x80);
             EXPECT_EQ(a.color32.b, 3);
         }},
        {R"({"rect": [1, 2, 3, 4]})", [](const AllFields& a) { EXPECT_EQ(a.rect.height, 4); }},
        {R"({"speed": "Fast"})", [](const AllFields& a) { EXPECT_EQ(a.speed, Speed::Fast); }},
        {R"({"speed": 1})", [](const AllFields& a) { EXPECT_EQ(a.speed, Speed::Fast); }},
        {R"({"count": 5.0})", [](const AllFields& a) { EXPECT_EQ(a.count, 5); }},
        {R"({"number": 6})", [](const AllFields& a) { EXPECT_EQ(a.count, 6); }},
        {R"({"amount": 8})", [](const AllFields& a) { EXPECT_EQ(a.count, 8); }},
        {R"({"count": 1, "number": 2})", [](const AllFields& a) { EXPECT_EQ(a.count, 1); }},
        {R"({"routes": [{"start": {"pointId": 4}}]})",
         [](const AllFields& a) { EXPECT_EQ(a.routes.at(0).start.id, 4); }},
        {R"({"other": null, "ratio": 2})",
         [](const AllFields& a) {
             // An explicit null is a valid empty reference and not an error.
             EXPECT_EQ(a.other.Get(), nullptr);
             EXPECT_EQ(a.ratio, 2);
         }},
    };
    for (const Case& c : cases) {
        // Adds the row's JSON to a failure message, since the rows share the same EXPECT line.
        SCOPED_TRACE(c.fields);
        AllFields asset;
        EXPECT_TRUE(Read(asset, Json::parse(c.fields)).empty());
        c.check(asset);
    }
}

// A rejected value must give exactly one error, with a path that leads to the place to correct.
TEST_F(FieldCodecTest, RejectsWrongValuesNamingTheFieldAndTheExpectation) {
    struct Case {
        const char* fields;
        const char* error;
    };
    // The expected text is only a part of the message, so rows may leave out the file name or the
    // tail. An unknown key is reported on the object that holds it, a wrong value on the field or
    // list element. 1e300 is a valid double but lies above the float maximum of about 3.4e38.
    // Paths with ".." or a leading slash are refused, which is a different error from a missing
    // asset.
    const Case cases[] = {
        {R"({"cuont": 1})", "Paths/Test.json: fields: unknown field 'cuont' on AllFields"},
        {R"({"count": "5"})", "Paths/Test.json: fields.count: expected an integer, got \"5\""},
        {R"({"count": 1.5})", "fields.count: expected an integer"},
        {R"({"u8": 256})", "fields.u8: integer 256 is out of range 0..255"},
        {R"({"u8": -1})", "fields.u8: integer -1 is out of range 0..255"},
        {R"({"i8": -129})", "fields.i8: integer -129 is out of range -128..127"},
        {R"({"speed": "Fastest"})",
         "fields.speed: expected an integer or one of Slow, Fast, got \"Fastest\""},
        {R"({"flag": 1})", "fields.flag: expected true or false, got 1"},
        {R"({"label": 3})", "fields.label: expected a string"},
        {R"({"ratio": "x"})", "fields.ratio: expected a number"},
        {R"({"ratio": 1e300})", "fields.ratio: number 1e+300 is out of range for a float"},
        {R"({"v3": [1, 2]})", "fields.v3: expected {x, y, z} or [x, y, z], got a list [1,2]"},
        {R"({"v3": {"x": 1, "y": 2, "q": 3}})", "fields.v3: expected {x, y, z}"},
        {R"({"color": "#12345"})", "fields.color: expected {r, g, b, a}"},
        {R"({"color32": {"r": 300, "g": 0, "b": 0}})",
         "fields.color32: expected {r, g, b, a} with components 0..255"},
        {R"({"ints": [1, "two"]})", "fields.ints[1]: expected an integer"},
        {R"({"ints": 3})", "fields.ints: expected a list, each element an integer, got 3"},
        {R"({"routes": [{"points": [{"nmae": "a"}]}]})",
         "fields.routes[0].points[0]: unknown field 'nmae' on datatest::Point"},
        {R"({"other": {"ref": 3}})",
         "fields.other: {\"ref\": id} refers to objects of a scene or template file"},
        {R"({"other": {"asset": "Paths/Nowhere"}})",
         "Paths/Test.json: fields.other: missing asset 'Paths/Nowhere' (no Paths/Nowhere.json under the "
         "asset root)"},
        {R"({"other": {"asset": "../Paths/Line"}})",
         "fields.other: resource path '../Paths/Line' is refused"},
        {R"({"other": {"asset": "/etc/passwd"}})", "fields.other: resource path '/etc/passwd' is refused"},
        {R"({"other": "Paths/Line"})", "fields.other: expected a reference to DataAsset"},
        {R"({"other": {"asset": "Paths/Line", "extra": 1}})",
         "fields.other: unknown key 'extra' in a reference"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        AllFields asset;
        std::vector<std::string> errors = Read(asset, Json::parse(c.fields));
        // Fatal because errors[0] must exist below. It also ends the whole test, so later rows do
        // not run after a wrong count.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

TEST_F(FieldCodecTest, CopyMapsReferencesThroughTheCloneMap) {
    auto* line = Resources::Load<PathAsset>("Paths/Line");
    // Declared before the objects that will refer to it, so it is destroyed after them.
    PathAsset replacement;
    AllFields original;
    original.other = line;
    original.assets = {line};
    original.routes = {Route{{Point{"a", {1, 2, 3}, 9}}, {}}};
    original.label = "x";
    original.runtimeOnly = 99;
    AllFields copy;
    CopyContext clones;
    // References are matched by pointer: wherever the source points at line, the copy gets the
    // replacement.
    clones.Add(line, &replacement);
    // The destination comes before the source.
    FieldCodec::CopyFields(TypeDescription::Of(original), FieldBase(copy), FieldBase(original), clones);
    EXPECT_EQ(copy.other.Get(), &replacement);
    // References inside a list are mapped like single ones.
    EXPECT_EQ(copy.assets.at(0).Get(), &replacement);
    EXPECT_EQ(copy.routes.at(0).points.at(0).id, 9);
    EXPECT_EQ(copy.label, "x");
    // The 99 is not carried over because runtimeOnly is not a described field; the copy keeps the
    // 7 it was constructed with.
    EXPECT_EQ(copy.runtimeOnly, 7);
}

} // namespace
