// Loads the level catalogue, every level it names and the scenes they play in, and lists every
// problem found (one line each, naming the file and the place):
//
//     build/release/tools/level_checker [asset-folder]
//
// Exits 0 when the content is clean, 1 otherwise.
#include "app/ContentCheck.h"
#include "app/GameTypes.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

#include <cstdio>

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    app::GameTypes::Register();
    engine::Resources::SetRoot(argc > 1 ? argv[1] : KESTRION_DEFAULT_ASSETS);
    engine::DataErrors errors;
    bool clean = app::ContentCheck::CheckAll(errors);
    for (const engine::DataError& error : errors)
        std::printf("%s\n", error.ToString().c_str());
    std::printf("%s: %zu problem%s\n", engine::Resources::root().c_str(), errors.size(),
                errors.size() == 1 ? "" : "s");
    return clean ? 0 : 1;
}
