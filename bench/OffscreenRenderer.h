#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace bench {

// A hidden offscreen GL window and its renderer (GPU drawing then runs on GL), for the render
// benchmarks; the benchmark is skipped, saying why, when none can be opened.
struct OffscreenRenderer {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;

    explicit OffscreenRenderer(benchmark::State& state) {
        engine::WindowSettings settings;
        settings.hidden = true;
        settings.vsync = false;
        settings.videoDriver = "offscreen";
        std::string error;
        window = engine::Window::Create(settings, error);
        if (window) renderer = engine::Renderer::Create(*window, error);
        if (!renderer) state.SkipWithError(error.c_str());
    }
};

} // namespace bench
