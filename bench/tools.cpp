// The library's tools: a TimeMachine pass over 10,000 wall-clock timers, and walking a 100,000-node tree.
#include "Orvanta/Tools/CountdownTimer.h"
#include "Orvanta/Tools/TimeMachine.h"
#include "Orvanta/TreeNode.h"
#include "engine/testing/World.h"
#include <benchmark/benchmark.h>

namespace {

using namespace Orvanta::Tools;

// One second-ticker pass per iteration: four frames of 0.25 s; the machine's timers never come due,
// so each visit is a tick and a deadline check. Arg 0 measures the four frames alone.
void BM_TimeMachineSecondPass(benchmark::State& state) {
    engine::testing::World world;
    TimeMachine::ResetForTests();
    TimeMachine& machine = *TimeMachine::Instance();
    std::vector<std::shared_ptr<Timer>> timers;
    for (int i = 0; i < state.range(0); ++i) {
        timers.push_back(std::make_shared<CountdownTimer>(1e9, TickInterval::Sec));
        machine.AddTimer(timers.back());
    }
    world.Step(8, 0.25);
    for (auto _ : state)
        world.Step(4, 0.25);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    TimeMachine::ResetForTests();
}
BENCHMARK(BM_TimeMachineSecondPass)->Arg(0)->Arg(10'000)->Unit(benchmark::kMicrosecond);

using Tree = Orvanta::Trees::TreeNode<int>;
constexpr int treeNodes = 100'000;

// A 10-ary tree of 100,000 nodes added level by level: the walk meets nodes far apart in memory.
void BuildBreadthFirst(Tree& root) {
    std::vector<Tree*> nodes{&root};
    for (int i = 1; i < treeNodes; ++i)
        nodes.push_back(&nodes[static_cast<std::size_t>((i - 1) / 10)]->AddChild(i));
}

// The same shape added in pre-order, so the walk follows allocation order.
void BuildDepthFirst(Tree& node, int& next) {
    for (int child = 0; child < 10 && next < treeNodes; ++child)
        if (next < treeNodes && node.Level() < 5) BuildDepthFirst(node.AddChild(next++), next);
}

template <bool breadthFirst> void BM_TreeNodePreOrderWalk(benchmark::State& state) {
    Tree root(0);
    int next = 1;
    if (breadthFirst)
        BuildBreadthFirst(root);
    else
        BuildDepthFirst(root, next);
    for (auto _ : state) {
        long long sum = 0;
        for (const Tree& node : root)
            sum += node.Data();
        benchmark::DoNotOptimize(sum);
    }
    state.counters["nodes"] = static_cast<double>(root.Count());
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(root.Count()));
}
BENCHMARK(BM_TreeNodePreOrderWalk<true>)
    ->Name("BM_TreeNodePreOrderWalk/builtBreadthFirst")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeNodePreOrderWalk<false>)
    ->Name("BM_TreeNodePreOrderWalk/builtDepthFirst")
    ->Unit(benchmark::kMicrosecond);

} // namespace
