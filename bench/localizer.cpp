// GetText on a 500-key language table: keys found (texts with and without escapes) and a missing key.
#include "Orvanta/Lang/Localizer.h"
#include "engine/data/Resources.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/TemporaryDirectory.h"
#include "engine/testing/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Orvanta::Lang::Localizer;

// Times Localizer::GetText on a generated English table, first cycling through stored keys, then
// asking for an absent one. Each run builds a LanguageFixture before its timed loop, which writes
// the file, points the engine's global asset and data settings at temporary directories and resets
// the localizer. The fixture must outlive the loop, since its destructor resets and unloads that
// shared state.
constexpr int kKeys = 500;

// An asset root whose English file holds kKeys entries "key.<n>", every tenth with an escaped tag.
class LanguageFixture {
public:
    LanguageFixture() {
        std::filesystem::create_directories(assets / "Lang/English");
        std::ofstream file(assets / "Lang/English/English.xml");
        file << "<strings>\n";
        for (int i = 0; i < kKeys; ++i) {
            keys.push_back("key." + std::to_string(i));
            // The tags are escaped twice: XML parsing turns &amp;lt;b&amp;gt; into &lt;b&gt;, so
            // one layer of escapes is still in the value.
            file << "  <s key=\"" << keys.back() << "\">"
                 << (i % 10 == 0 ? "&amp;lt;b&amp;gt;TEXT&amp;lt;/b&amp;gt; "
                                 : "A PLAIN TEXT OF SOME LENGTH ")
                 << i << "</s>\n";
        }
        file << "</strings>\n";
        file.close();
        engine::Resources::SetRoot(assets.path());
        engine::PreferenceStore::SetDefaultDataDirectory(data.path());
        Localizer::ResetForTests();
        // A first call here keeps any first-use work out of the timed loop and the allocation
        // count.
        Localizer::GetText("");
    }
    ~LanguageFixture() {
        // This body runs before the members are destroyed, so both directories still exist while
        // the store and resources are released.
        Localizer::ResetForTests();
        engine::PreferenceStore::CloseDefault();
        engine::Resources::UnloadAll();
    }

    engine::TemporaryDirectory assets{"kestrion-bench-lang"};
    engine::TemporaryDirectory data{"kestrion-bench-data"};
    std::vector<std::string> keys;
};

void BM_GetTextExisting(benchmark::State& state) {
    LanguageFixture fixture;
    std::size_t i = 0, length = 0;
    engine::testing::AllocationCounter::Start();
    for (auto _ : state) {
        length += Localizer::GetText(fixture.keys[i]).size();
        // Wraps without a division: index 499 is followed by 0.
        i = i + 1 == fixture.keys.size() ? 0 : i + 1;
    }
    engine::testing::AllocationCounter::Stop();
    state.counters["allocs/iter"] =
        benchmark::Counter(double(engine::testing::AllocationCounter::Count()) / double(state.iterations()));
    benchmark::DoNotOptimize(length);
}
BENCHMARK(BM_GetTextExisting);

void BM_GetTextMissing(benchmark::State& state) {
    LanguageFixture fixture;
    const std::string missing = "a key that no language file holds";
    std::size_t length = 0;
    for (auto _ : state)
        length += Localizer::GetText(missing).size();
    benchmark::DoNotOptimize(length);
}
BENCHMARK(BM_GetTextMissing);

} // namespace
