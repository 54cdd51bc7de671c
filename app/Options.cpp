#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace app {

ParsedOptions ParseOptions(int argc, char** argv) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    CLI::App cli{"Kestrion: a 3D arcade rail shooter.", "kestrion"};
    cli.set_version_flag("--version", std::string("kestrion ") + KESTRION_VERSION);
    cli.add_option("--scene", o.scene, "Scene to load (assets/Scenes/NAME.json)");
    cli.add_option("--level", o.level, "Start at level index N")->check(CLI::NonNegativeNumber);
    cli.add_flag("--headless", o.headless, "Run without a window, on a virtual clock");
    auto* frames = cli.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--seconds", o.seconds, "Stop after S seconds of game time")
        ->check(CLI::PositiveNumber)
        ->excludes(frames);
    cli.add_option("--dt", o.dt, "Fixed frame step of headless runs, in seconds")
        ->check(CLI::Range(1e-4, 1.0 / 3.0));
    cli.add_option("--seed", o.seed, "Seed of the random generator");
    cli.add_option("--data-dir", o.dataDir, "Where progress is saved");
    cli.add_option("--assets", o.assets, "Asset root")->check(CLI::ExistingDirectory);
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the window after the last frame");
    cli.add_option("--autoplay", o.autoplay, "A bot plays (play), or only starts each level (idle)")
        ->expected(0, 1)
        ->default_str("play")
        ->check(CLI::IsMember({"play", "idle"}));
    cli.add_flag("--events", o.events, "Print one JSON object per game event on stdout");
    cli.add_flag("--demo", o.demo, "The headless demo: the bot plays the first levels");
    try {
        cli.parse(argc, argv);
        if (cli.count("--autoplay") && o.autoplay.empty()) o.autoplay = "play";
    } catch (const CLI::ParseError& e) {
        parsed.exitCode = cli.exit(e, std::cout, std::cerr);
    }
    return parsed;
}

} // namespace app
