/*
 * Puts renderers, lights and render settings into a test world and checks the static lookups they
 * feed: the list of enabled renderers, the main light and the active settings. Objects are built
 * by hand or instantiated from prefabs under the test data root, then switched, recoloured or
 * destroyed before the lookups are read again. Engine types are registered before a template is
 * loaded, because prefab data is turned into components through that registry.
 */
#include "engine/RegisterEngineTypes.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/math/Color32.h"
#include "engine/testing/World.h"
#include <algorithm>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class GraphicsComponentsTest : public ::testing::Test {
protected:
    GraphicsComponentsTest() {
        RegisterEngineTypes(TypeRegistry::Get());
        Resources::SetRoot(KESTRION_TEST_DATA_DIR "/graphics");
    }
    // A destructor's body runs before the members are destroyed, so the templates are unloaded
    // while `world` still exists.
    ~GraphicsComponentsTest() override { Resources::UnloadAll(); }

    // Compares addresses without dereferencing, so the answer depends only on what the static list
    // holds.
    static bool Listed(const MeshRenderer* renderer) {
        const auto& list = MeshRenderer::enabledRenderers();
        return std::find(list.begin(), list.end(), renderer) != list.end();
    }

    engine::testing::World world;
};

TEST_F(GraphicsComponentsTest, EveryRendererOwnsItsMaterial) {
    auto& a = world.CreateObject("A")->AddComponent<MeshRenderer>();
    auto& b = world.CreateObject("B")->AddComponent<MeshRenderer>();
    a.material().SetColor(Color::red());
    EXPECT_EQ(a.material().color(), Color::red());
    EXPECT_EQ(b.material().color(), Color::white());
    EXPECT_NE(&a.material(), &b.material());

    // A held Ref to the material dies with its renderer (colour tweens end quietly).
    Ref<Material> held(&a.material());
    // DestroyImmediate takes effect within the call, so the Ref can be checked on the next line
    // with no Step between.
    DestroyImmediate(&a.sceneObject());
    EXPECT_FALSE(held);
}

TEST_F(GraphicsComponentsTest, EnabledRenderersFollowActivationAndDestruction) {
    SceneObject* parent = world.CreateObject("Parent");
    auto& first = world.CreateObject("First", parent)->AddComponent<MeshRenderer>();
    auto& second = world.CreateObject("Second")->AddComponent<MeshRenderer>();
    EXPECT_TRUE(Listed(&first));
    // Only the parent is switched off. First leaves the list through its ancestor, while Second
    // has no such parent and stays.
    parent->SetActive(false);
    EXPECT_FALSE(Listed(&first));
    EXPECT_TRUE(Listed(&second));
    second.SetEnabled(false);
    EXPECT_FALSE(Listed(&second));
    parent->SetActive(true);
    EXPECT_TRUE(Listed(&first));
    // Second is still disabled here, so once the Step has carried out this Destroy the list must
    // be empty.
    Destroy(&first.sceneObject());
    world.Step();
    EXPECT_TRUE(MeshRenderer::enabledRenderers().empty());
}

TEST_F(GraphicsComponentsTest, ModelFromDataKeepsShapesAndColoursAndClonesCopyThem) {
    SceneObject* tank = Resources::LoadTemplate("Prefabs/Tank");
    ASSERT_NE(tank, nullptr);
    SceneObject* clone = Instantiate(tank);
    auto* hull = clone->GetComponent<MeshRenderer>();
    auto* turret = clone->Find("Turret")->GetComponent<MeshRenderer>();
    ASSERT_NE(hull, nullptr);
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(hull->mesh(), PrimitiveMesh::Box);
    EXPECT_EQ(hull->color(), Color(0.2f, 0.5f, 0.1f, 1));
    EXPECT_EQ(turret->mesh(), PrimitiveMesh::Cylinder);
    // Compared as bytes, which absorbs float error: 0x33 is 51, or 0.2 of 255.
    EXPECT_EQ(Color32(turret->color()), Color32(0x33, 0x66, 0x99, 255));
    EXPECT_EQ(turret->emission(), Color(0.1f, 0, 0, 1));

    // The clone's materials are its own: the template keeps its colour.
    hull->material().SetColor(Color::gray());
    EXPECT_EQ(tank->GetComponent<MeshRenderer>()->color(), Color(0.2f, 0.5f, 0.1f, 1));

    // No light is added by hand in this test, so the main light has to come from the prefab's
    // data.
    Light* lamp = Light::main();
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->color, Color(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(lamp->intensity, 2);
    EXPECT_EQ(lamp->direction(), clone->Find("Lamp")->transform().forward());
}

TEST_F(GraphicsComponentsTest, UnknownMeshNameIsAnErrorNamingTheField) {
    DataErrors errors;
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/BadMesh", &errors), nullptr);
    // An assertion, because errors[0] is read below. Its text must name both the rejected value
    // and the field that held it.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].ToString().find("Teapot"), std::string::npos) << errors[0].ToString();
    EXPECT_NE(errors[0].ToString().find("mesh"), std::string::npos) << errors[0].ToString();
}

TEST_F(GraphicsComponentsTest, LatestEnabledSettingsAndFirstLightCount) {
    EXPECT_EQ(RenderSettings::active(), nullptr);
    EXPECT_EQ(Light::main(), nullptr);
    auto& day = world.CreateObject("Day")->AddComponent<RenderSettings>();
    auto& dusk = world.CreateObject("Dusk")->AddComponent<RenderSettings>();
    // The two lookups choose in opposite ways: the settings enabled last win, but the light
    // enabled first does. Disabling the winner hands over to the one left, from dusk to day and
    // from sun to moon.
    EXPECT_EQ(RenderSettings::active(), &dusk);
    dusk.SetEnabled(false);
    EXPECT_EQ(RenderSettings::active(), &day);

    auto& sun = world.CreateObject("Sun")->AddComponent<Light>();
    auto& moon = world.CreateObject("Moon")->AddComponent<Light>();
    EXPECT_EQ(Light::main(), &sun);
    sun.SetEnabled(false);
    EXPECT_EQ(Light::main(), &moon);
}

} // namespace
