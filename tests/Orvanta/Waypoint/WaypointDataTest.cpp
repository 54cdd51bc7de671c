/*
 * Checks the editable list of waypoints and how it is read from data files. The editing tests
 * start from three points built in memory and follow what adding, duplicating, removing and
 * indexing do to order and ids. The loading tests register the types and choose a resource root
 * before calling Load, then read a good file, several damaged ones and the sample paths. Both
 * fixtures keep a World alive around the data, and the loading fixture unloads its resources after
 * each test.
 */
#include "Orvanta/Waypoint/WaypointData.h"
#include "Orvanta/RegisterTypes.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Vector3;
using Orvanta::Waypoint::Point;
using Orvanta::Waypoint::WaypointData;

// Walks the list in stored order, so one comparison covers ids, order and length together.
std::vector<int> Ids(const WaypointData& data) {
    std::vector<int> ids;
    for (const Point& p : data)
        ids.push_back(p.id);
    return ids;
}

std::vector<float> Xs(const WaypointData& data) {
    std::vector<float> xs;
    for (const Point& p : data)
        xs.push_back(p.position.x);
    return xs;
}

// Each test starts with points at x = 0, 1, 2 and ids 0, 1, 2. The x value keeps identifying a
// point once removals have made ids and positions differ.
class WaypointDataEditing : public ::testing::Test {
protected:
    WaypointDataEditing() {
        for (float x : {0.0f, 1.0f, 2.0f})
            data.AddPoint(Point(Vector3(x, 0, 0)));
    }
    engine::testing::World world;
    WaypointData data;
};

TEST_F(WaypointDataEditing, AddPointNumbersByLengthAndRemovalsDoNotRenumber) {
    EXPECT_EQ(Ids(data), (std::vector<int>{0, 1, 2}));
    Point& added = data.AddPoint(Point(Vector3(3, 0, 0)));
    EXPECT_EQ(added.id, 3);
    // The returned reference is the stored element itself, not a copy of it.
    EXPECT_EQ(&added, &data.last());

    data.RemovePoint(0);
    // Length is 3 again, so id 3, still in use, is handed out a second time.
    EXPECT_EQ(data.AddPoint(Point(Vector3(4, 0, 0))).id, 3);
    EXPECT_EQ(Ids(data), (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(Xs(data), (std::vector<float>{1, 2, 3, 4}));
}

TEST_F(WaypointDataEditing, DuplicateAppendsACopyWithTheNextId) {
    data[1].name = "Gate";
    data[1].rotation = {0, 45, 0};
    // The new id is the length before the append, 3, rather than anything derived from the
    // source's id.
    Point& copy = data.Duplicate(1);
    EXPECT_EQ(data.length(), 4);
    EXPECT_EQ(copy.id, 3);
    EXPECT_EQ(copy.name, "Gate");
    EXPECT_EQ(copy.position, Vector3(1, 0, 0));
    EXPECT_EQ(copy.rotation, Vector3(0, 45, 0));
    EXPECT_FALSE(copy.uniqueTangent);
    EXPECT_EQ(data[1].id, 1);
    EXPECT_THROW(data.Duplicate(9), std::out_of_range);
}

TEST_F(WaypointDataEditing, RemovePointByIndexIgnoresIndicesOutsideTheList) {
    // With three points, 3 is the first index past the end. Removal leaves the list alone here,
    // while operator[] throws for the same two values.
    data.RemovePoint(3);
    data.RemovePoint(-1);
    EXPECT_EQ(data.length(), 3);
    data.RemovePoint(1);
    EXPECT_EQ(Xs(data), (std::vector<float>{0, 2}));
}

TEST_F(WaypointDataEditing, RemovePointByPointRemovesThatPointItselfOnly) {
    Point copy = data[1]; // same fields and id, another object
    // The match is by identity: comparing ids or fields would delete point 1 here and leave a
    // length of 2.
    data.RemovePoint(copy);
    EXPECT_EQ(data.length(), 3);

    data.RemovePoint(data[1]);
    EXPECT_EQ(Xs(data), (std::vector<float>{0, 2}));
}

TEST_F(WaypointDataEditing, IndexingOutsideTheListThrows) {
    EXPECT_THROW(data[3], std::out_of_range);
    EXPECT_THROW(data[-1], std::out_of_range);
    data[2] = Point(Vector3(9, 9, 9));
    EXPECT_EQ(data.last().position, Vector3(9, 9, 9));
    data.SetPoints({});
    EXPECT_EQ(data.length(), 0);
    // An empty list has no last point, so last() throws as a bad index does instead of inventing a
    // default.
    EXPECT_THROW(data.last(), std::out_of_range);
}

// The constructor chooses the handle mode: a default Point uses the single symmetric tangent, one
// built from a position uses tangentL and tangentR.
TEST(PointDefaults, ConstructorsSetTheHandleMode) {
    const Point plain;
    EXPECT_TRUE(plain.uniqueTangent);
    EXPECT_TRUE(plain.name.empty());
    EXPECT_EQ(plain.position, Vector3::zero());
    EXPECT_EQ(plain.id, 0);
    const Point placed(Vector3(1, 2, 3));
    EXPECT_FALSE(placed.uniqueTangent);
    EXPECT_EQ(placed.position, Vector3(1, 2, 3));
    EXPECT_EQ(placed.tangentL, Vector3::zero());
    EXPECT_EQ(placed.tangentR, Vector3::zero());
    EXPECT_EQ(placed.tangent, Vector3::zero());
}

class WaypointDataLoading : public ::testing::Test {
protected:
    // Registration comes first because Load needs the types to build the objects. Paths such as
    // "Paths/Square" are then resolved under the root set here.
    void SetUp() override {
        Orvanta::RegisterTypes(engine::TypeRegistry::Get());
        engine::Resources::SetRoot(KESTRION_TEST_DATA_DIR "/waypoint");
    }
    // Runs before the fixture's members are destroyed, so the world still exists during the
    // unload.
    void TearDown() override { engine::Resources::UnloadAll(); }
    engine::testing::World world;
};

TEST_F(WaypointDataLoading, ReadsEveryFieldOfEveryPoint) {
    WaypointData* data = engine::Resources::Load<WaypointData>("Paths/Square");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->length(), 3);
    const Point& start = (*data)[0];
    EXPECT_EQ(start.name, "Start");
    EXPECT_FALSE(start.uniqueTangent);
    EXPECT_EQ(start.rotation, Vector3(0, 90, 0));
    EXPECT_EQ(start.tangentL, Vector3(0, 0, -1));
    EXPECT_EQ(start.tangentR, Vector3(0, 0, 1));
    // Fields a point leaves out keep the record's defaults.
    const Point& corner = (*data)[1];
    EXPECT_EQ(corner.name, "Corner");
    EXPECT_TRUE(corner.uniqueTangent);
    EXPECT_EQ(corner.position, Vector3(10, 0, 0));
    EXPECT_EQ(corner.tangent, Vector3(0, 0, 2));
    EXPECT_EQ(corner.id, 1);
    EXPECT_EQ(data->last().position, Vector3(10, 0, 10));
    EXPECT_EQ(data->last().id, 2);
}

struct DamagedCase {
    const char* path;
    const char* where;   // expected fragment of the error's JSON path
    const char* message; // expected fragment of the message
};

// GoogleTest finds this overload by argument-dependent lookup and prints the path instead of the
// struct's raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.path;
}

class DamagedPathFile : public WaypointDataLoading, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedPathFile, IsRefusedWithAnErrorNamingFileAndPlace) {
    const DamagedCase& c = GetParam();
    engine::DataErrors errors;
    EXPECT_EQ(engine::Resources::Load<WaypointData>(c.path, &errors), nullptr);
    // The checks below read the first error, so the test has to end here if there is none.
    ASSERT_FALSE(errors.empty());
    const std::string text = errors.front().ToString();
    EXPECT_NE(text.find(c.path), std::string::npos) << text;
    EXPECT_NE(errors.front().path.find(c.where), std::string::npos) << text;
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedPathFile,
                         ::testing::Values(DamagedCase{"Paths/Damaged/WrongValue", "points[1].position",
                                                       "ten"},
                                           DamagedCase{"Paths/Damaged/UnknownField", "points[0]", "tangnet"},
                                           DamagedCase{"Paths/Damaged/Truncated", "", "Truncated"},
                                           DamagedCase{"Paths/Missing", "", "Missing"}));

TEST_F(WaypointDataLoading, TheShippedSamplePathsLoad) {
    // Replaces the root that SetUp chose, so these paths resolve in the assets folder instead of
    // the test data.
    engine::Resources::SetRoot(KESTRION_ASSETS_DIR);
    for (const char* path : {"Paths/SampleLoop", "Paths/SampleLine"}) {
        engine::DataErrors errors;
        WaypointData* data = engine::Resources::Load<WaypointData>(path, &errors);
        ASSERT_NE(data, nullptr) << path << ": " << (errors.empty() ? "" : errors.front().ToString());
        // Two points are the least that give an open path a segment to travel.
        EXPECT_GE(data->length(), 2) << path;
        for (int i = 0; i < data->length(); ++i)
            EXPECT_EQ((*data)[i].id, i) << path;
    }
}

} // namespace
