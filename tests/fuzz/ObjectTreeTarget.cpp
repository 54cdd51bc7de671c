// Scene and template bytes, read as the loader reads a file: the JSON parser with the file depth
// limit, then the object-tree reader and its checks. Templates and assets the bytes name come from
// the shipped assets.
#include "tests/fuzz/FuzzTarget.h"

#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ObjectTreeReader.h"
#include "engine/data/Resources.h"
#include "engine/storage/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Log::SetConsoleEnabled(false);
        app::GameTypes::Register();
        engine::Resources::SetRoot(KESTRION_ASSETS_DIR);
        return true;
    }();
    (void)ready;
    nlohmann::ordered_json document;
    std::string error;
    if (!engine::ParseJson(fuzz::Text(data, size), document, error, engine::ObjectTreeReader::kMaxJsonDepth))
        return 0;
    engine::DataErrors errors;
    engine::DataContext context("Scenes/Fuzz.json", errors);
    engine::ObjectTreeReader::Read(document, context);
    return 0;
}
