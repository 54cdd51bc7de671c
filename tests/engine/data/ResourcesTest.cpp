/*
 * Checks how Resources turns an asset path into a cached object, and how it reports the paths and
 * files it refuses. A test loads by a path relative to the asset root, then compares the returned
 * pointer and the first entry of a DataErrors list. The root is static state of Resources, so
 * tests that write their own files point SetRoot at a temporary directory and back at the fixtures
 * afterwards. The string builders in the middle produce JSON of a chosen depth for the limit
 * checks.
 */
#include "engine/data/Resources.h"
#include "DataTestTypes.h"
#include "engine/data/TextAsset.h"
#include "engine/storage/TemporaryDirectory.h"
#include "engine/testing/World.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace engine;
using namespace datatest;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDataTestTypes();
        Resources::SetRoot(FixtureRoot());
    }
    // Runs even when an ASSERT ends a test early, so a temporary root set by one test does not
    // carry over into the next.
    void TearDown() override { Resources::SetRoot(FixtureRoot()); }

    // An empty list gives an empty string, so a search for the expected text simply fails its
    // expectation instead of reading errors[0] out of range.
    std::string FirstError(const DataErrors& errors) { return errors.empty() ? "" : errors[0].ToString(); }

    engine::testing::World world;
};

TEST_F(ResourcesTest, LoadsEachKindOnceAndServesItFromTheCache) {
    PathAsset* line = Resources::Load<PathAsset>("Paths/Line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->points.size(), 2u);
    EXPECT_EQ(line->points[1].id, 1); // former name "pointId"
    EXPECT_EQ(line->assetPath(), "Paths/Line");
    EXPECT_EQ(Resources::PathOf(*line), "Paths/Line");
    EXPECT_EQ(Resources::Load<PathAsset>("Paths/Line"), line);
    // Asking through the base class must give the same object: the cache does not build a second
    // one for another requested type that fits.
    EXPECT_EQ(Resources::Load<DataAsset>("Paths/Line"), line);

    TextAsset* hello = Resources::LoadText("Lang/Hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->text, "Hello, world\n");
    EXPECT_EQ(Resources::Load<TextAsset>("Lang/Hello"), hello);
    // The same .json file read as text is a text resource of its own.
    ASSERT_NE(Resources::LoadText("Paths/Line"), nullptr);
    EXPECT_NE(Resources::LoadText("Paths/Line")->text.find("PathAsset"), std::string::npos);

    // A component type can be asked for directly. The answer is the component on the root of the
    // template, and the template is the same object that LoadTemplate and a load of SceneObject
    // return.
    Linker* rootLinker = Resources::Load<Linker>("Prefabs/Plane");
    ASSERT_NE(rootLinker, nullptr);
    EXPECT_EQ(&rootLinker->sceneObject(), Resources::LoadTemplate("Prefabs/Plane"));
    EXPECT_EQ(Resources::Load<SceneObject>("Prefabs/Plane"), &rootLinker->sceneObject());
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheRootOrAreMalformed) {
    // The second path shows why looking at the first segment is not enough: it enters Paths,
    // climbs back to the root, then one level above it, and only then goes down again.
    const char* paths[] = {"../engine/Paths/Line", "Paths/../../engine/Paths/Line",
                           "/etc/passwd",          "",
                           "Paths//Line",          "./Paths/Line",
                           "Paths\\Line"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        DataErrors errors;
        EXPECT_EQ(Resources::LoadAsset(path, &errors), nullptr);
        // One bad path gives exactly one error. This has to be an ASSERT because the lines below
        // read errors[0].
        ASSERT_EQ(errors.size(), 1u);
        bool refused = errors[0].message.find("refused") != std::string::npos ||
                       errors[0].message.find("malformed") != std::string::npos ||
                       errors[0].message.find("empty") != std::string::npos;
        EXPECT_TRUE(refused) << errors[0].message;
        EXPECT_TRUE(world.Log().Contains(LogLevel::Error, errors[0].message));
    }
}

TEST_F(ResourcesTest, RefusesASymbolicLinkLeadingOutOfTheRoot) {
    // The process id keeps test processes running at the same time apart, and remove_all clears
    // what an earlier run with the same id may have left.
    fs::path base = fs::temp_directory_path() / ("kestrion-resources-" + std::to_string(getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "root" / "Paths");
    // The file outside the root is a well-formed asset, so a load through the link can fail only
    // because of where the link leads, not because of its content.
    std::ofstream(base / "secret.json") << R"({"type": "PathAsset", "fields": {}})";
    std::ofstream(base / "root" / "Paths" / "Inside.json") << R"({"type": "PathAsset", "fields": {}})";
    fs::create_symlink(base / "secret.json", base / "root" / "Paths" / "Escape.json");
    fs::create_symlink(base / "root" / "Paths" / "Inside.json", base / "root" / "Paths" / "Alias.json");
    Resources::SetRoot((base / "root").string());

    DataErrors errors;
    EXPECT_EQ(Resources::LoadAsset("Paths/Escape", &errors), nullptr);
    EXPECT_NE(FirstError(errors).find("'Paths/Escape' is refused: it leads outside the asset root"),
              std::string::npos)
        << FirstError(errors);
    EXPECT_NE(Resources::LoadAsset("Paths/Alias"), nullptr); // a link that stays inside is fine
    // The root moves back to the fixtures before the directory it pointed at is deleted.
    Resources::SetRoot(FixtureRoot());
    fs::remove_all(base);
}

TEST_F(ResourcesTest, ReportsMissingDamagedAndMistypedResources) {
    fs::path base = fs::temp_directory_path() / ("kestrion-damaged-" + std::to_string(getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "Paths");
    std::ofstream(base / "Paths" / "Damaged.json") << "{\n  \"type\": \"PathAsset\",\n  \"fields\": {,}\n}";
    std::ofstream(base / "Paths" / "Unknown.json") << R"({"type": "Waypoints", "fields": {}})";
    std::ofstream(base / "Paths" / "Extra.json") << R"({"type": "PathAsset", "feilds": {}})";
    // A valid file, so that the checks after the loop fail on the requested kind alone: once as
    // another asset type, once as a template.
    fs::copy(FixtureRoot() + "/Paths/Line.json", base / "Paths" / "Line.json");
    Resources::SetRoot(base.string());

    struct Case {
        const char* path;
        const char* error;
    };
    const Case cases[] = {
        {"Paths/Nowhere", "missing asset 'Paths/Nowhere' (no Paths/Nowhere.json under the asset root)"},
        {"Paths/Damaged", "Paths/Damaged.json: line 3, column 14: "},
        {"Paths/Unknown", "Paths/Unknown.json: type: unknown data asset type 'Waypoints'"},
        {"Paths/Extra", "Paths/Extra.json: unknown key 'feilds'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        DataErrors errors;
        EXPECT_EQ(Resources::LoadAsset(c.path, &errors), nullptr);
        EXPECT_NE(FirstError(errors).find(c.error), std::string::npos) << FirstError(errors);
    }

    DataErrors errors;
    EXPECT_EQ(Resources::Load<AllFields>("Paths/Line", &errors), nullptr);
    EXPECT_NE(FirstError(errors).find("the asset is a PathAsset, not a AllFields"), std::string::npos)
        << FirstError(errors);
    // Emptied before each further call so that FirstError reads the new error and not the one from
    // the call before.
    errors.clear();
    EXPECT_EQ(Resources::LoadTemplate("Paths/Line", &errors), nullptr);
    EXPECT_NE(FirstError(errors).find("Paths/Line.json: expected an object with an \"objects\" list"),
              std::string::npos)
        << FirstError(errors);
    Resources::SetRoot(FixtureRoot());
    errors.clear();
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/TwoRoots", &errors), nullptr);
    EXPECT_NE(FirstError(errors).find("a template has exactly one root object, this file has 2"),
              std::string::npos);
    fs::remove_all(base);
}

std::string Repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// `depth` objects, each the only child of the one before.
std::string NestedChildren(int depth) {
    // A depth of 3 gives two opened "children" lists around one empty object. Each further object
    // adds two JSON levels, an object and a list, so n objects make 2n + 1 levels with the outer
    // object and its list.
    return R"({"objects": [)" + Repeat(R"({"children": [)", depth - 1) + "{}" + Repeat("]}", depth - 1) +
           "]}";
}

// `depth` objects, each listed after its parent with "parent"; the last may be a template instance.
std::string ParentChain(int depth, const std::string& lastTemplate = "") {
    // Ids start at 1 while list positions start at 0, so id n is objects[n - 1]. The JSON stays
    // equally shallow for any depth, which leaves only the count of object levels to refuse it.
    // The template goes on the last object added by the loop, so a depth of 1 has none.
    std::string objects = R"({"id": 1})";
    for (int i = 2; i <= depth; ++i)
        objects += R"(, {"id": )" + std::to_string(i) + R"(, "parent": )" + std::to_string(i - 1) +
                   (i == depth && !lastTemplate.empty() ? R"(, "template": ")" + lastTemplate + "\"" : "") +
                   "}";
    return R"({"objects": [)" + objects + "]}";
}

// Data nested or sized to break a reader that recurses per level or trusts numbers: each is refused
// with the file and the place, and nothing is built deeper than the limits.
TEST_F(ResourcesTest, HostileNestingAndNumbersAreRefusedWithTheFileAndPlace) {
    TemporaryDirectory root;
    fs::create_directories(root / "Paths");
    fs::create_directories(root / "Prefabs");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything loads it.
    auto write = [&](const char* name, const std::string& text) { std::ofstream(root / name) << text; };
    // With the field "ratio" the text before the value is 42 characters long, so the value starts
    // at column 43, the column expected for BigNumber.
    auto value = [](const char* field, const std::string& json) {
        return R"({"type": "AllFields", "fields": {")" + std::string(field) + "\": " + json + "}}";
    };
    // 300 lists pass the reader's limit of 2261 levels but not the limit of 256 for a single
    // value, so the error names the field and not a column.
    write("Paths/DeepValue.json", value("ints", Repeat("[", 300) + Repeat("]", 300)));
    // Here the reader itself stops. Two objects surround the lists, so the 2260th bracket opens
    // level 2262, and it stands at column 43 + 2259 = 2302.
    write("Paths/HugeValue.json", value("ratio", Repeat("[", 100000) + Repeat("]", 100000)));
    // 1e400 does not fit a double, so it fails while the text is read and gets a line and column.
    // 1e39 in the next file fits a double but not a float, so it fails later, when the field is
    // filled.
    write("Paths/BigNumber.json", value("ratio", "1e400"));
    write("Paths/BigInVector.json", value("v3", "[0, 1e39, 0]"));
    // 200 levels are within both limits, so the complaint is about the type: a list where a number
    // belongs. The message quotes only the start of the value.
    write("Paths/FloatList.json", value("ratio", Repeat("[", 200) + Repeat("]", 200)));
    // 1001 objects make 2003 JSON levels, which the reader accepts, so the limit of 1000 objects
    // has to catch this one. The 13000 objects of the next file make 26001 levels and stop in the
    // reader.
    write("Prefabs/DeepChildren.json", NestedChildren(1001));
    write("Prefabs/HugeChildren.json", NestedChildren(13000));
    write("Prefabs/Chain.json", ParentChain(1200));
    // Within the limit alone, but OnTall places it as its 500th level, which would reach 500 + 599
    // = 1099 levels. The depth of an instance therefore counts on top of the object that holds it.
    write("Prefabs/Tall.json", NestedChildren(600));
    write("Prefabs/OnTall.json", ParentChain(500, "Prefabs/Tall"));
    // Exactly 1000 levels must still load, which fixes the limit as inclusive.
    write("Prefabs/AtTheLimit.json", NestedChildren(1000));
    Resources::SetRoot(root.path());

    struct Case {
        const char* path;
        const char* start;
        const char* end;
    };
    const Case cases[] = {
        {"Paths/DeepValue",
         "Paths/DeepValue.json: fields.ints: ", "nest deeper than 256 levels in this value"},
        {"Paths/HugeValue",
         "Paths/HugeValue.json: line 1, column 2302: ", "nest deeper than 2261 levels here"},
        {"Paths/BigNumber", "Paths/BigNumber.json: line 1, column 43: ", "number 1e400 is out of range"},
        {"Paths/BigInVector",
         "Paths/BigInVector.json: fields.v3: ", "number 1e+39 is out of range for a float (-3.4e38..3.4e38)"},
        {"Paths/FloatList", "Paths/FloatList.json: fields.ratio: ",
         "got a list [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..."},
        {"Prefabs/DeepChildren", "Prefabs/DeepChildren.json: objects[0].children[0].children[0]",
         "children[0]: objects nest deeper than 1000 levels here"},
        {"Prefabs/HugeChildren", "Prefabs/HugeChildren.json: line 1, column ",
         "nest deeper than 2261 levels here"},
        {"Prefabs/Chain", "Prefabs/Chain.json: objects[1000]: ", "objects nest deeper than 1000 levels here"},
        {"Prefabs/OnTall",
         "Prefabs/OnTall.json: objects[499]: ", "objects nest deeper than 1000 levels here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        DataErrors errors;
        // Files under Paths/ hold data assets and the others hold templates, so the path picks the
        // call to test.
        const bool loaded = std::string_view(c.path).starts_with("Paths/")
                                ? Resources::LoadAsset(c.path, &errors) != nullptr
                                : Resources::LoadTemplate(c.path, &errors) != nullptr;
        EXPECT_FALSE(loaded);
        const std::string error = FirstError(errors);
        EXPECT_TRUE(error.starts_with(c.start)) << error.substr(0, 300);
        // The object path inside an error can run to thousands of characters, so a failure prints
        // only its two ends. The min keeps the start of the tail from wrapping below zero when the
        // message is shorter than 200.
        EXPECT_TRUE(error.ends_with(c.end))
            << error.substr(0, 300) << " ... "
            << error.substr(error.size() - std::min<std::size_t>(error.size(), 200));
    }
    DataErrors errors;
    EXPECT_NE(Resources::LoadTemplate("Prefabs/AtTheLimit", &errors), nullptr)
        << FirstError(errors).substr(0, 300);
    Resources::SetRoot(FixtureRoot());
}

// An asset type that only the loader registered below produces.
class Blob : public DataAsset {
public:
    std::string bytes;
};

TEST_F(ResourcesTest, RegisteredLoadersServeTheirOwnTypes) {
    int calls = 0;
    // Lang/Hello was also loaded as a TextAsset above, so the requested type, and not the
    // extension alone, has to choose the loader. It stores the file path it was given so that the
    // test can see which file was picked.
    Resources::RegisterLoader(".txt", typeid(Blob),
                              [&calls](const std::string& file, std::string_view, DataErrors&) {
                                  ++calls;
                                  auto blob = std::make_unique<Blob>();
                                  blob->bytes = file;
                                  return blob;
                              });
    Blob* blob = Resources::Load<Blob>("Lang/Hello");
    ASSERT_NE(blob, nullptr);
    EXPECT_NE(blob->bytes.find("Lang/Hello.txt"), std::string::npos);
    EXPECT_EQ(Resources::Load<Blob>("Lang/Hello"), blob);
    // The second load came from the cache and did not run the loader again.
    EXPECT_EQ(calls, 1);
    DataErrors errors;
    EXPECT_EQ(Resources::Load<Blob>("Lang/Goodbye", &errors), nullptr);
    EXPECT_NE(FirstError(errors).find("missing asset 'Lang/Goodbye' (no Lang/Goodbye.txt"),
              std::string::npos);
}

} // namespace
