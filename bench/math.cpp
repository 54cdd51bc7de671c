/*
 * Times easing curves, quaternion and matrix operations and Vector3::MoveTowards, each in its own
 * benchmark with no shared state. Inputs are prepared before the timed loop. Most loops change an
 * input or feed the result into the next pass, and results go to DoNotOptimize, so the compiler
 * can neither compute a call once nor drop it.
 */
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Ease.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace engine;

// One frame of 10,000 tweens, each with its own ease and progress.
void BM_EvaluateEase10000(benchmark::State& state) {
    constexpr int count = 10000;
    std::vector<Ease> eases(count);
    std::vector<float> progress(count);
    for (int i = 0; i < count; ++i) {
        // Cycles through the enum values 1 to 31: i = 30 gives 31 and i = 31 gives 1 again.
        eases[i] = static_cast<Ease>(1 + i % 31);
        // Progress runs from 0 to 996/997, so it stays below 1. As 31 and 997 share no factor, a
        // pair of ease and progress would repeat only after 30,907 tweens, more than count.
        progress[i] = float(i % 997) / 997.0f;
    }
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < count; ++i)
            sum += EvaluateEase(eases[i], progress[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EvaluateEase10000);

void BM_EaseSingleKind(benchmark::State& state) {
    Ease ease = static_cast<Ease>(state.range(0));
    float t = 0;
    for (auto _ : state) {
        // Sweeps the curve in about 1000 steps and starts again, so a curve made of pieces, such
        // as OutBounce, is timed over its whole range.
        t += 0.001f;
        if (t > 1) t = 0;
        benchmark::DoNotOptimize(EvaluateEase(ease, t));
    }
    state.SetLabel(EaseName(ease));
}
// Each Arg is an enum value that the function reads back with range(0); the label then shows the
// curve's name.
BENCHMARK(BM_EaseSingleKind)
    ->Arg(int(Ease::OutQuad))
    ->Arg(int(Ease::OutBack))
    ->Arg(int(Ease::OutElastic))
    ->Arg(int(Ease::OutBounce));

void BM_QuaternionEuler(benchmark::State& state) {
    Vector3 angles(10, 20, 30);
    for (auto _ : state) {
        angles.y += 0.1f;
        benchmark::DoNotOptimize(Quaternion::Euler(angles));
    }
}
BENCHMARK(BM_QuaternionEuler);

void BM_QuaternionEulerAngles(benchmark::State& state) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Quaternion step = Quaternion::Euler(0.1f, 0.2f, 0.3f);
    for (auto _ : state) {
        // The product feeds the next pass, so the time includes one quaternion multiplication
        // besides eulerAngles.
        q = q * step;
        benchmark::DoNotOptimize(q.eulerAngles());
    }
}
BENCHMARK(BM_QuaternionEulerAngles);

void BM_QuaternionLookRotationLerp(benchmark::State& state) {
    Quaternion q = Quaternion::identity();
    Vector3 direction(1, 0.2f, 3);
    for (auto _ : state) {
        direction.x += 0.01f;
        q = Quaternion::Lerp(q, Quaternion::LookRotation(direction), 0.1f);
        benchmark::DoNotOptimize(q);
    }
}
BENCHMARK(BM_QuaternionLookRotationLerp);

void BM_QuaternionRotateTowards(benchmark::State& state) {
    Quaternion a = Quaternion::Euler(10, 20, 30);
    Quaternion b = Quaternion::Euler(-40, 100, 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(Quaternion::RotateTowards(a, b, 1.5f));
}
BENCHMARK(BM_QuaternionRotateTowards);

void BM_QuaternionRotateVector(benchmark::State& state) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Vector3 v(1, 2, 3);
    for (auto _ : state) {
        // A rotation keeps the length of a vector, so feeding v back neither grows nor shrinks it
        // beyond rounding.
        v = q * v;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_QuaternionRotateVector);

void BM_MatrixTRSInverse(benchmark::State& state) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Vector3 p(1, 2, 3);
    for (auto _ : state) {
        p.x += 0.001f;
        benchmark::DoNotOptimize(Matrix4x4::TRS(p, q, Vector3::one()).Inverse());
    }
}
BENCHMARK(BM_MatrixTRSInverse);

void BM_MatrixMultiply(benchmark::State& state) {
    Matrix4x4 a = Matrix4x4::Perspective(60, 0.5f, 0.3f, 1000);
    Matrix4x4 b = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 1});
    for (auto _ : state) {
        // Makes the compiler treat a as possibly changed, so the product is computed on each pass
        // and not once before the loop.
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(a * b);
    }
}
BENCHMARK(BM_MatrixMultiply);

void BM_Vector3MoveTowards(benchmark::State& state) {
    Vector3 current(0, 0, 0);
    Vector3 target(100, 50, 25);
    for (auto _ : state) {
        current = Vector3::MoveTowards(current, target, 0.01f);
        benchmark::DoNotOptimize(current);
    }
}
BENCHMARK(BM_Vector3MoveTowards);

} // namespace
