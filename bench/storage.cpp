/*
 * Times the preference store (lookup, write and flush, encrypted round trip, reopening), an XML
 * walk and a JSON parse and dump. Each preference benchmark makes a ScratchStore first, because
 * its constructor sets the key variable in the environment and its directory is where the store is
 * then opened. Declared first, the ScratchStore is also destroyed last, so the directory outlives
 * the stores in it. The same record serves as plain text to encrypt and as the JSON input.
 */
#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/TemporaryDirectory.h"
#include "engine/storage/XmlReader.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr const char* kRecord = R"({"currentLevel":3,"coins":120,"rateOnFire":1,"health":2})";

// A store in a fresh temporary directory with its own key, removed afterwards.
struct ScratchStore {
    ScratchStore() {
        // The final 1 replaces a value already in the environment; the setting is process-wide and
        // stays after the ScratchStore is gone.
        setenv(engine::PreferenceStore::kKeyVariable,
               "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", 1);
    }
    engine::TemporaryDirectory directory{"kestrion-bench"};
};

void PreferenceGetString(benchmark::State& state) {
    ScratchStore scratch;
    engine::PreferenceStore store(scratch.directory.path());
    for (int i = 0; i < 100; ++i)
        store.SetString("key" + std::to_string(i), "value");
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetString("key50"));
}
BENCHMARK(PreferenceGetString);

void PreferenceSetAndFlush(benchmark::State& state) {
    ScratchStore scratch;
    engine::PreferenceStore store(scratch.directory.path());
    for (auto _ : state) {
        store.SetString("currentLang", "German");
        benchmark::DoNotOptimize(store.Flush());
    }
}
BENCHMARK(PreferenceSetAndFlush)->Unit(benchmark::kMicrosecond);

void PreferenceEncryptedRoundTrip(benchmark::State& state) {
    ScratchStore scratch;
    engine::PreferenceStore store(scratch.directory.path());
    for (auto _ : state) {
        store.SetEncryptedString("dataStorer", kRecord);
        benchmark::DoNotOptimize(store.GetEncryptedString("dataStorer"));
    }
}
BENCHMARK(PreferenceEncryptedRoundTrip);

void PreferenceOpen(benchmark::State& state) {
    ScratchStore scratch;
    {
        // The block destroys this store before the loop opens the same directory again, so the two
        // are never open together.
        engine::PreferenceStore store(scratch.directory.path());
        for (int i = 0; i < 100; ++i)
            store.SetString("key" + std::to_string(i), std::string(64, 'v'));
        store.SetEncryptedString("dataStorer", kRecord);
    }
    for (auto _ : state) {
        engine::PreferenceStore store(scratch.directory.path());
        benchmark::DoNotOptimize(store.GetEncryptedString("dataStorer"));
    }
}
BENCHMARK(PreferenceOpen)->Unit(benchmark::kMicrosecond);

void XmlWalkLanguageFile(benchmark::State& state) {
    // The entities are escaped twice, so decoding once leaves escaped tags in the text rather than
    // elements: each line stays one element.
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<strings>\n";
    for (int i = 0; i < 300; ++i)
        text += "  <string key=\"key" + std::to_string(i) + "\">Text number " + std::to_string(i) +
                " &amp;lt;b&amp;gt;bold&amp;lt;/b&amp;gt;</string>\n";
    text += "</strings>\n";
    for (auto _ : state) {
        engine::XmlReader reader = engine::XmlReader::FromText(text);
        // The root element has no key and adds 0, so a full walk ends with pairs at 300.
        std::size_t pairs = 0;
        while (reader.Read())
            if (reader.NodeType() == engine::XmlNodeType::Element)
                pairs += reader.GetAttribute("key").has_value();
        benchmark::DoNotOptimize(pairs);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(XmlWalkLanguageFile)->Unit(benchmark::kMicrosecond);

void JsonParseAndDumpRecord(benchmark::State& state) {
    // Kept outside the loop, so each parse writes into the same value; ordered_json keeps the keys
    // in the order of the text.
    nlohmann::ordered_json value;
    std::string error;
    for (auto _ : state) {
        engine::ParseJson(kRecord, value, error);
        benchmark::DoNotOptimize(engine::DumpJson(value));
    }
}
BENCHMARK(JsonParseAndDumpRecord);

} // namespace
