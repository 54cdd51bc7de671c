// 10,000 concurrent float tweens from 0 to 1, OutQuad over 1 s, advanced at 1/60 s for 600 frames,
// once as one-shot tweens and once as endless yoyos. Each is measured next to its peer, tweeny (one
// tweeny::tween per float, stepped in microseconds, a finished one no longer stepped; the yoyo turns
// it around at either end, as its documentation does), and its floor: a plain loop that advances the same
// floats' clocks and eases them with the same ease function.
#include "engine/core/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <tweeny/tweeny.h>
#include <vector>

namespace {

using namespace engine;

constexpr int kTweens = 10000;
constexpr int kFrames = 600;
constexpr float kDuration = 1.0f;

void MakeTweens(std::vector<float>& values, bool yoyo) {
    for (float& v : values) {
        v = 0;
        float* p = &v;
        Tween t = Tween::Float(
            nullptr, [p] { return *p; }, [p](float x) { *p = x; }, 1, kDuration);
        if (yoyo) t.SetLoops(-1, LoopType::Yoyo);
    }
}

void RunTweens(benchmark::State& state, bool yoyo) {
    Engine& engine = Engine::Get();
    engine.SetClock(std::make_unique<FixedClock>(1.0 / 60));
    TweenManager::Get().Reserve(kTweens);
    std::vector<float> values(kTweens);
    for (auto _ : state) {
        state.PauseTiming();
        MakeTweens(values, yoyo);
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame)
            engine.Frame();
        benchmark::DoNotOptimize(values.data());
        state.PauseTiming();
        Tween::KillAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTweens * kFrames);
}

// The floor: the same clocks and the same ease, without a tween library around them.
void RunFloor(benchmark::State& state, bool yoyo) {
    // Each float keeps its own clock and duration, as any per-item loop would (a duration known at
    // compile time would let the compiler drop the divisions).
    struct Clock {
        double elapsed;
        double duration;
        bool done;
    };
    std::vector<Clock> clocks(kTweens);
    std::vector<float> values(kTweens);
    const double dt = static_cast<float>(1.0 / 60);
    for (auto _ : state) {
        std::fill(clocks.begin(), clocks.end(), Clock{0, kDuration, false});
        for (int frame = 0; frame < kFrames; ++frame) {
            for (int i = 0; i < kTweens; ++i) {
                Clock& c = clocks[i];
                if (c.done) continue;
                c.elapsed += dt;
                float t;
                if (yoyo) {
                    const double loop = std::floor(c.elapsed / c.duration);
                    t = static_cast<float>(c.elapsed / c.duration - loop);
                    if (static_cast<long>(loop) & 1) t = 1 - t;
                } else {
                    c.done = c.elapsed >= c.duration;
                    t = c.done ? 1.0f : static_cast<float>(c.elapsed / c.duration);
                }
                values[i] = EvaluateEase(Ease::OutQuad, t);
            }
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens * kFrames);
}

// The peer: tweeny's own tweens, one per float, stepped by the frame time.
void RunTweeny(benchmark::State& state, bool yoyo) {
    constexpr std::int32_t frameMicroseconds = 16667;
    std::vector<float> values(kTweens);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kTweens);
    for (auto _ : state) {
        state.PauseTiming();
        tweens.clear();
        for (int i = 0; i < kTweens; ++i)
            tweens.push_back(tweeny::from(0.0f).to(1.0f).during(1'000'000).via(tweeny::easing::quadraticOut));
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame) {
            for (int i = 0; i < kTweens; ++i) {
                tweeny::tween<float>& t = tweens[i];
                // A finished one-shot is dropped, as a tween manager would.
                if (!yoyo && t.progress() >= 1.0f) continue;
                values[i] = t.step(frameMicroseconds);
                if (!yoyo) continue;
                if (t.progress() >= 1.0f)
                    t.backward();
                else if (t.progress() <= 0.0f)
                    t.forward();
            }
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens * kFrames);
}

void BM_TweensOneShot(benchmark::State& state) {
    RunTweens(state, false);
}
void BM_FloorOneShot(benchmark::State& state) {
    RunFloor(state, false);
}
void BM_TweenyOneShot(benchmark::State& state) {
    RunTweeny(state, false);
}
void BM_TweenyEndlessYoyo(benchmark::State& state) {
    RunTweeny(state, true);
}
void BM_TweensEndlessYoyo(benchmark::State& state) {
    RunTweens(state, true);
}
void BM_FloorEndlessYoyo(benchmark::State& state) {
    RunFloor(state, true);
}

BENCHMARK(BM_TweensOneShot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TweenyOneShot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorOneShot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TweensEndlessYoyo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TweenyEndlessYoyo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorEndlessYoyo)->Unit(benchmark::kMillisecond);

} // namespace
