#pragma once
#include "engine/RegisterEngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/graphics/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/testing/World.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace rendertest {

// A file name under the test's temporary directory, unique to this process (tests run in parallel).
inline std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "/kestrion-render-" + std::to_string(getpid()) + "-" + name;
}

// An asset root of its own: the shipped fonts and the render fixtures (sprites).
inline std::string MakeAssetRoot() {
    namespace fs = std::filesystem;
    const fs::path root = TempPath("assets");
    fs::remove_all(root);
    fs::create_directories(root / "Fonts");
    for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        fs::copy_file(fs::path(KESTRION_ASSETS_DIR) / "Fonts" / font, root / "Fonts" / font);
    fs::copy(fs::path(KESTRION_TEST_DATA_DIR) / "render", root, fs::copy_options::recursive);
    return root.string();
}

// A clean engine with an offscreen 540 × 960 window and a renderer in the frame. Tests skip, saying
// why, when no GL window can be opened on this machine.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes(engine::TypeRegistry::Get());
        engine::Resources::SetRoot(MakeAssetRoot());
        engine::Font::UnloadAll();
        engine::WindowSettings settings;
        settings.hidden = true;
        settings.vsync = false;
        settings.videoDriver = "offscreen";
        std::string error;
        window = engine::Window::Create(settings, error);
        if (!window) GTEST_SKIP() << "no offscreen GL window on this machine: " << error;
        renderer = engine::Renderer::Create(*window, error);
        ASSERT_NE(renderer, nullptr) << error;
        engine::Engine::Get().AddSystem(renderer.get());
    }

    void TearDown() override {
        if (renderer) engine::Engine::Get().RemoveSystem(renderer.get());
        renderer.reset();
        window.reset();
        engine::Resources::UnloadAll();
        engine::Font::UnloadAll();
        std::filesystem::remove_all(TempPath("assets"));
    }

    engine::testing::World world;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
};

} // namespace rendertest
