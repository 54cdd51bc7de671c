/*
 * Checks that JSON documents turn into object trees with their references resolved, and that bad
 * documents give errors and no objects. Tests either load template fixtures through Resources or
 * pass JSON text to ReadText, which returns the roots and fills the caller's error list. Some go
 * further and write or clone the tree that was read, then compare the result. The Recorder log is
 * used to show that reading runs no hooks.
 */
#include "engine/data/ObjectTreeReader.h"
#include "DataTestTypes.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/ObjectCloner.h"
#include "engine/data/ObjectTreeWriter.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using namespace datatest;
using Json = nlohmann::ordered_json;

namespace {

class ObjectTreeReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDataTestTypes();
        Resources::SetRoot(FixtureRoot());
        // Tests below expect an empty log after loading, so earlier entries must be gone.
        Recorder::Log().clear();
    }

    std::vector<std::unique_ptr<SceneObject>> ReadText(const char* text, DataErrors& errors) {
        // The name only labels error messages; the content comes from text.
        DataContext context("Scenes/T.json", errors);
        // Json::parse throws on malformed text, so documents used here must be valid JSON even
        // when their content is wrong. The caller owns the returned roots, and their children live
        // as long as they do.
        return ObjectTreeReader::Read(Json::parse(text), context);
    }

    engine::testing::World world;
};

// Follows one template through its basic data, its references and the cache.
TEST_F(ObjectTreeReaderTest, TemplateLoadsAsAnInactiveDetachedTreeWithItsReferencesResolved) {
    SceneObject* plane = Resources::LoadTemplate("Prefabs/Plane");
    ASSERT_NE(plane, nullptr);
    EXPECT_TRUE(plane->IsTemplate());
    EXPECT_FALSE(plane->activeInHierarchy());
    // A template is inactive, so loading it must not wake or enable its components.
    EXPECT_TRUE(Recorder::Log().empty());
    EXPECT_EQ(plane->tag(), "Enemy");
    EXPECT_EQ(plane->layer(), 8);
    EXPECT_EQ(plane->transform().localPosition(), Vector3(0, 0, 5));
    EXPECT_EQ(plane->transform().localRotation() * Vector3::forward(), Vector3::right());

    auto* linker = plane->GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    SceneObject* body = plane->Find("Body");
    SceneObject* gun = plane->Find("Body/Gun");
    // The checks below dereference both, so a missing one ends the test.
    ASSERT_TRUE(body && gun);
    EXPECT_EQ(linker->target.Get(), gun);
    EXPECT_EQ(linker->recorder.Get(), plane->GetComponent<Recorder>());
    EXPECT_EQ(linker->anchor.Get(), &body->transform());
    ASSERT_EQ(linker->list.size(), 3u);
    EXPECT_EQ(linker->list[0].Get(), gun->GetComponent<Recorder>());
    // A null in a list keeps its position, which leaves the size at 3.
    EXPECT_EQ(linker->list[2].Get(), nullptr);
    EXPECT_EQ(linker->path.Get(), Resources::Load<PathAsset>("Paths/Line"));
    EXPECT_EQ(linker->health, 50); // written under its former name "hp"
    EXPECT_EQ(linker->speed, Speed::Fast);
    EXPECT_FALSE(gun->GetComponent<Recorder>()->enabled());
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Plane"), plane); // cached
}

// Squad holds two instances of the same template, so a change or reference that leaks from one to
// the other shows up as a difference from the expected values.
TEST_F(ObjectTreeReaderTest, NestedInstancesTakeOverridesAndKeepTheirReferencesInside) {
    SceneObject* squad = Resources::LoadTemplate("Prefabs/Squad");
    ASSERT_NE(squad, nullptr);
    SceneObject* leader = squad->Find("Leader");
    SceneObject* wingman = squad->Find("Wingman");
    ASSERT_TRUE(leader && wingman);

    auto* leaderLinker = leader->GetComponent<Linker>();
    // Overridden for this instance only; the wingman below still has the template's 50.
    EXPECT_EQ(leaderLinker->health, 75);
    EXPECT_EQ(leaderLinker->speed, Speed::Fast); // not overridden: the template's value
    // A reference within the template is resolved again for each instance, so it leads to the
    // leader's own gun and not to the template's or the wingman's.
    EXPECT_EQ(leaderLinker->target.Get(), leader->Find("Body/Gun"));
    EXPECT_EQ(leaderLinker->recorder.Get(), leader->GetComponent<Recorder>());
    // Overrides can also reach a component deeper in the instance; the wingman's recorder keeps 2.
    EXPECT_EQ(leader->Find("Body/Gun")->GetComponent<Recorder>()->value, 9);
    EXPECT_FALSE(leader->Find("Body")->activeSelf());
    EXPECT_TRUE(wingman->Find("Body")->activeSelf());
    EXPECT_EQ(wingman->GetComponent<Linker>()->health, 50);
    EXPECT_EQ(wingman->transform().localPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(wingman->Find("Body/Gun")->GetComponent<Recorder>()->value, 2);

    auto* squadLinker = squad->GetComponent<Linker>();
    // From outside, a reference can lead to an object or a component within a particular instance.
    EXPECT_EQ(squadLinker->target.Get(), leader->Find("Body/Gun"));
    EXPECT_EQ(squadLinker->recorder.Get(), wingman->Find("Body/Gun")->GetComponent<Recorder>());
    // An object id for a component field: the object's first component of that type.
    EXPECT_EQ(squadLinker->list.at(0).Get(), &leader->transform());
    EXPECT_TRUE(Recorder::Log().empty());
}

// One mistake anywhere is enough to load nothing, so callers do not get a partly built tree.
TEST_F(ObjectTreeReaderTest, BadDataIsReportedWithFileAndPathAndLoadsNothing) {
    struct Case {
        const char* document;
        const char* error;
    };
    // Expected texts are parts of messages. A path names the place in the document, such as
    // objects[0].components[0].health for a wrong value. An error within a nested template carries
    // that template's file name, as with BrokenPart. A duplicate id is reported at the second use
    // and names the first. A parent must be listed earlier, so parent 5 fails although an object
    // with id 5 follows. The cycle message lists the chain until it returns to CycleA. Layer 40
    // lies outside 0..31.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "helth": 3}]}]})",
         "Scenes/T.json: objects[0].components[0]: unknown field 'helth' on Linker"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "health": "x"}]}]})",
         "Scenes/T.json: objects[0].components[0].health: expected an integer, got \"x\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "target": {"ref": 99}}]}]})",
         "Scenes/T.json: objects[0].components[0].target: dangling reference: no object or component has id "
         "99"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "path": {"asset": "Paths/Gone"}}]}]})",
         "Scenes/T.json: objects[0].components[0].path: missing asset 'Paths/Gone' (no Paths/Gone.json under "
         "the "
         "asset root)"},
        {R"({"objects": [{"template": "Prefabs/Gone"}]})",
         "Scenes/T.json: objects[0].template: missing asset"},
        {R"({"objects": [{"template": "../engine/Prefabs/Plane"}]})",
         "Scenes/T.json: objects[0].template: resource path '../engine/Prefabs/Plane' is refused"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linkr"}]}]})",
         "Scenes/T.json: objects[0].components[0]: unknown component type 'Linkr'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "PathAsset"}]}]})",
         "objects[0].components[0]: 'PathAsset' is a data asset type, not a component"},
        {R"({"objects": [{"id": 1, "name": "A"}, {"id": 1, "name": "B"}]})",
         "Scenes/T.json: objects[1].id: duplicate id 1 (also used at objects[0])"},
        {R"({"objects": [{"template": "Prefabs/CycleA"}]})",
         "cycle of nested templates or assets: Prefabs/CycleA.json -> Prefabs/CycleB.json -> "
         "Prefabs/CycleA.json"},
        {R"({"objects": [{"template": "Prefabs/BrokenPart"}]})",
         "Prefabs/BrokenPart.json: objects[0].components[0]: unknown field 'valeu' on Recorder"},
        {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Linker", "recorder": {"ref": 1}}]}]})",
         "objects[0].components[0].recorder: reference 1: object 'A' has no Recorder"},
        {R"({"objects": [{"name": "A", "parent": 5}, {"id": 5, "name": "B"}]})",
         "Scenes/T.json: objects[0].parent: parent 5 is not an object listed before this one"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}, {"type": "Transform"}]}]})",
         "objects[0].components[1]: a Transform can only be the first component of an object"},
        {R"({"objects": [{"template": "Prefabs/Plane", "overrides": [{"path": "Body/Nope", "active": false}]}]})",
         "objects[0].overrides[0]: no object 'Body/Nope' in the instance of 'Plane'"},
        {R"({"objects": [{"template": "Prefabs/Plane", "overrides": [{"component": "Linker", "fields": {"x": 1}}]}]})",
         "objects[0].overrides[0].fields: unknown field 'x' on Linker"},
        {R"({"objects": [{"template": "Prefabs/Plane", "components": [{"type": "Transform"}]}]})",
         "objects[0].components[0]: a template instance keeps its transform; change it through "
         "\"overrides\""},
        {R"({"objects": [{"name": "A", "compnents": []}]})",
         "objects[0]: unknown key 'compnents' on an object"},
        {R"({"objects": [{"name": "A", "layer": 40}]})", "objects[0].layer: expected a layer number 0..31"},
        {R"({"things": []})", "Scenes/T.json: expected an object with an \"objects\" list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // A new list for each row, so an error from an earlier row cannot satisfy this one.
        DataErrors errors;
        std::vector<std::unique_ptr<SceneObject>> roots = ReadText(c.document, errors);
        EXPECT_TRUE(roots.empty());
        // An empty result alone is not enough; the reason must be reported too.
        ASSERT_FALSE(errors.empty());
        bool found = false;
        std::string all;
        for (const DataError& e : errors) {
            // One mistake may lead to several messages here, so it is enough that one of them
            // contains the expected text.
            found = found || e.ToString().find(c.error) != std::string::npos;
            all += e.ToString() + "\n";
        }
        // Prints the messages that did arrive, which shows at once how the wording differs.
        EXPECT_TRUE(found) << all;
    }
    // Checked once after the loop, since the log gathers hooks from the rows together.
    EXPECT_TRUE(Recorder::Log().empty());
}

TEST_F(ObjectTreeReaderTest, ParentIdsAndNestedChildrenBuildTheSameTree) {
    DataErrors errors;
    // Three ways to place a child are mixed: nesting under "children", a parent id, and a parent
    // given as an id plus a path. Deep starts at id 2, which is A, and follows "A1", so it ends at
    // A/A1/Deep. Second has no parent and becomes another root.
    auto roots = ReadText(R"({"objects": [
        {"id": 1, "name": "Root"},
        {"id": 2, "name": "A", "parent": 1, "children": [{"name": "A1"}]},
        {"name": "B", "parent": 1},
        {"name": "Deep", "parent": {"ref": 2, "path": "A1"}},
        {"name": "Second"}]})",
                          errors);
    // The message after the macro is evaluated only on failure, so errors[0] is not touched while
    // the list is empty.
    ASSERT_TRUE(errors.empty()) << errors[0].ToString();
    ASSERT_EQ(roots.size(), 2u);
    // Counts direct children only: A and B, not A1 or Deep.
    EXPECT_EQ(roots[0]->childCount(), 2u);
    // Children keep the order of the document, so A is at index 0 and B at 1.
    EXPECT_EQ(roots[0]->GetChild(1)->name(), "B");
    EXPECT_NE(roots[0]->Find("A/A1/Deep"), nullptr);
    EXPECT_EQ(roots[1]->name(), "Second");
}

// Reads back what the writer made of a tree with nested instances, then writes it again. The
// single checks cover a reference, an overridden value, an asset, an inactive object and a
// disabled component.
TEST_F(ObjectTreeReaderTest, AWrittenTreeReadsBackTheSame) {
    SceneObject* squad = Resources::LoadTemplate("Prefabs/Squad");
    ASSERT_NE(squad, nullptr);
    DataErrors errors;
    DataContext out("Prefabs/Squad.json", errors);
    Json written = ObjectTreeWriter::Write({squad}, out);
    ASSERT_TRUE(errors.empty()) << errors[0].ToString();

    // The same list serves both directions. It is empty at this point, because the assertion above
    // would have ended the test.
    DataContext in("Prefabs/Copy.json", errors);
    auto roots = ObjectTreeReader::Read(written, in);
    ASSERT_TRUE(errors.empty()) << errors[0].ToString();
    ASSERT_EQ(roots.size(), 1u);
    // A reference into roots, which has to stay alive for the rest of the test.
    SceneObject& copy = *roots[0];
    SceneObject* leader = copy.Find("Leader");
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(copy.GetComponent<Linker>()->target.Get(), leader->Find("Body/Gun"));
    EXPECT_EQ(leader->GetComponent<Linker>()->health, 75);
    EXPECT_EQ(leader->GetComponent<Linker>()->path.Get(), Resources::Load<PathAsset>("Paths/Line"));
    EXPECT_FALSE(leader->Find("Body")->activeSelf());
    EXPECT_FALSE(leader->Find("Body/Gun")->GetComponent<Recorder>()->enabled());
    EXPECT_EQ(copy.Find("Wingman")->transform().localPosition(), Vector3(5, 0, 0));

    DataContext again("Prefabs/Copy.json", errors);
    // References are written by id, so equal output also requires ids to come out the same for an
    // equal tree.
    EXPECT_EQ(ObjectTreeWriter::Write({&copy}, again), written);
}

} // namespace

namespace {

// A tree check gets a root and the file name, and refuses the tree by adding an error. It returns
// true in either case, so the added error is what makes the load fail.
bool RefuseObjectsNamedBad(const SceneObject& root, const std::string& file, DataErrors& errors) {
    if (root.Find("RejectedByTreeCheck"))
        errors.push_back(DataError{file, "objects[0]", "no 'Bad' children, please"});
    return true;
}

TEST_F(ObjectTreeReaderTest, RegisteredTreeChecksCanFailALoad) {
    // From here on the reader runs the check on the trees it builds.
    TypeRegistry::Get().AddTreeCheck(&RefuseObjectsNamedBad);
    DataErrors errors;
    // This load must add no error, because the count of 1 below covers both loads.
    EXPECT_EQ(ReadText(R"({"objects": [{"name": "A", "children": [{"name": "Good"}]}]})", errors).size(), 1u);
    EXPECT_TRUE(
        ReadText(R"({"objects": [{"name": "A", "children": [{"name": "RejectedByTreeCheck"}]}]})", errors)
            .empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(), "Scenes/T.json: objects[0]: no 'Bad' children, please");
}

} // namespace

namespace {

// The fields of a component as JSON, to compare components without knowing their type.
Json FieldsOf(const Component& component) {
    DataErrors errors;
    DataContext context("", errors);
    Json out = Json::object();
    // The parameter is only a Component, yet the fields of the derived type are written. The
    // description is therefore that of the object's actual type.
    FieldCodec::WriteFields(TypeDescription::Of(component), FieldBase(component), out, context);
    return out;
}

TEST_F(ObjectTreeReaderTest, AUiTransformAsFirstComponentMakesUiObjects) {
    // Looked up by name at run time, so the test needs no UI header and still builds without that
    // module.
    const TypeInfo* layoutRect = TypeRegistry::Get().Find("LayoutRect");
    if (!layoutRect) GTEST_SKIP() << "the UI module is not registered";
    DataErrors errors;
    // A LayoutRect listed first takes the place of the ordinary transform, for the root as well as
    // for a child. Plain lists no components and shows what an object gets by default.
    auto roots = ReadText(R"({"objects": [{"name": "Canvas", "components": [{"type": "LayoutRect"}],
        "children": [{"name": "Button", "components": [{"type": "LayoutRect", "anchoredPosition": [1, 2],
                                                        "sizeDelta": [100, 50]}]},
                     {"name": "Plain"}]}]})",
                          errors);
    ASSERT_TRUE(errors.empty()) << errors[0].ToString();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_TRUE(layoutRect->isInstance(roots[0]->transform()));
    SceneObject* button = roots[0]->Find("Button");
    EXPECT_TRUE(layoutRect->isInstance(button->transform()));
    // The position was given as the list [1, 2] but is written in the named form. The numbers
    // compare equal whether they are stored as integers or floating point.
    EXPECT_EQ(FieldsOf(button->transform())["anchoredPosition"], (Json{{"x", 1.0}, {"y", 2.0}}));
    // The kind of transform is not inherited, so a child of a UI object still gets the ordinary
    // one.
    EXPECT_FALSE(layoutRect->isInstance(roots[0]->Find("Plain")->transform()));

    // Clones keep the kind of transform and its fields.
    DataErrors cloneErrors;
    // Clones without Instantiate, and takes an error list of its own.
    auto clone = ObjectCloner::Clone(*roots[0], cloneErrors);
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(layoutRect->isInstance(clone->transform()));
    EXPECT_TRUE(layoutRect->isInstance(clone->Find("Button")->transform()));
    // Comparing the JSON covers the fields without this test having to know the LayoutRect type.
    EXPECT_EQ(FieldsOf(clone->Find("Button")->transform()), FieldsOf(button->transform()));
}

} // namespace

namespace {

// Typed has fields called type and id, which a component entry already uses for the component's
// type name and its id.
TEST_F(ObjectTreeReaderTest, FieldsNamedLikeEntryKeysGoInANestedFieldsObject) {
    DataErrors errors;
    // The outer "type" selects the component and the outer "id" is 4, while the nested object sets
    // the fields to 3 and "x". The field size has no such clash and may stand directly in the
    // entry.
    auto roots = ReadText(R"({"objects": [{"name": "A", "components": [
        {"type": "Typed", "id": 4, "size": 2, "fields": {"type": 3, "id": "x"}}]}]})",
                          errors);
    ASSERT_TRUE(errors.empty()) << errors[0].ToString();
    auto* typed = roots.at(0)->GetComponent<Typed>();
    EXPECT_EQ(typed->type, 3);
    EXPECT_EQ(typed->id, "x");
    EXPECT_EQ(typed->size, 2);

    DataContext out("Scenes/T.json", errors);
    Json written = ObjectTreeWriter::Write({roots[0].get()}, out);
    // Index 0 is the object's transform, which the writer puts out although the text above did not
    // list it.
    const Json& entry = written["objects"][0]["components"][1];
    EXPECT_EQ(entry["type"], "Typed");
    EXPECT_EQ(entry["size"], 2);
    // The writer nests only the two clashing fields and leaves size in the entry, so its output
    // has the form the reader was given.
    EXPECT_EQ(entry["fields"], (Json{{"type", 3}, {"id", "x"}}));
}

} // namespace
