/*
 * Declares the command line with CLI11 and parses it into an Options value. Each option is bound
 * to a field, so defaults survive for whatever is not given, and validators refuse bad text with a
 * readable message. The window size takes a detour through a local string, because one argument
 * fills two fields. Help, version and errors all leave parsing as exceptions and end up as an exit
 * code.
 */
#include "app/Options.h"

#include "Kestrion/DataStorer.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <climits>
#include <cstdint>
#include <iostream>
#include <sstream>

namespace app {
namespace {

// A number option's check: the whole text is a number of type T from `min` to `max`. NaN,
// infinities, empty text, signs on unsigned values and values out of range are refused with the
// bounds written plainly.
template <class T> CLI::Validator NumberFrom(T min, T max) {
    auto check = [min, max](std::string& text) -> std::string {
        T value{};
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        // from_chars stops at the first character it can't use, so "12x" parses as 12 but fails
        // because stop is not the end. NaN fails both comparisons and infinity fails the upper
        // bound. An empty string returned from a validator means the text is accepted.
        if (!text.empty() && error == std::errc() && stop == end && value >= min && value <= max) return {};
        std::ostringstream message;
        message << "expected a number from " << min << " to " << max << ", got '" << text << "'";
        return message.str();
    };
    return CLI::Validator(check, "");
}

// "960x540" → 960, 540; false unless both are whole numbers from 100 to 8192.
bool ParseWindowSize(const std::string& text, int* width, int* height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    const char* end = text.data() + text.size();
    // The split is at the first x, so in "960x540x2" the height part is "540x2", which does not
    // parse to its end and is refused.
    const auto [wEnd, wError] = std::from_chars(text.data(), text.data() + x, w);
    const auto [hEnd, hError] = std::from_chars(text.data() + x + 1, end, h);
    if (wError != std::errc() || hError != std::errc() || wEnd != text.data() + x || hEnd != end)
        return false;
    if (w < 100 || w > 8192 || h < 100 || h > 8192) return false;
    // The outputs are written only after every check has passed, so a refused text leaves them
    // unchanged. Null pointers let the validator below use this function as a pure test.
    if (width) *width = w;
    if (height) *height = h;
    return true;
}

} // namespace

ParsedOptions ParseOptions(int argc, char** argv) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    CLI::App cli{"Kestrion: a 3D arcade rail shooter.", "kestrion"};
    cli.set_version_flag("--version", std::string("kestrion ") + KESTRION_VERSION);
    cli.add_option("--scene", o.scene, "Scene to load (assets/Scenes/NAME.json)");
    cli.add_option("--level", o.level, "Start at level index N")
        ->check(NumberFrom(0, Orvanta::Kestrion::DataStorer::kMaxCurrentLevel));
    cli.add_flag("--headless", o.headless, "Run without a window, on a virtual clock");
    auto* frames = cli.add_option("--frames", o.frames, "Stop after N frames")->check(NumberFrom(1, INT_MAX));
    // Giving both --seconds and --frames is a parse error.
    cli.add_option("--seconds", o.seconds, "Stop after S seconds of game time")
        ->check(NumberFrom(1e-3, 1e9))
        ->excludes(frames);
    cli.add_option("--dt", o.dt, "Fixed frame step of headless runs, in seconds")
        ->check(NumberFrom(1e-4, 1.0 / 3.0));
    // The type is spelled out because 0 and UINT64_MAX have different types and could not both
    // deduce T.
    cli.add_option("--seed", o.seed, "Seed of the random generator")
        ->check(NumberFrom<std::uint64_t>(0, UINT64_MAX));
    cli.add_option("--data-dir", o.dataDir, "Where progress is saved");
    cli.add_option("--assets", o.assets, "Asset root")->check(CLI::ExistingDirectory);
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the window after the last frame");
    cli.add_option("--autoplay", o.autoplay, "A bot plays (play), or only starts each level (idle)")
        ->expected(0, 1)
        ->default_str("play")
        ->check(CLI::IsMember({"play", "idle"}));
    cli.add_flag("--events", o.events, "Print one JSON object per game event on stdout");
    cli.add_flag("--demo", o.demo, "The headless demo: the bot plays the first levels");
    std::string window;
    cli.add_option("--window", window, "Window size, WIDTHxHEIGHT (default 540x960)")
        ->check([](const std::string& text) {
            return ParseWindowSize(text, nullptr, nullptr) ? "" : "expected WIDTHxHEIGHT, each 100 to 8192";
        });
    cli.add_flag("--dev", o.dev, "Development keys: A completes the current game of a double level");
    try {
        cli.parse(argc, argv);
        // A bare --autoplay whose text is still empty becomes "play"; without the option the text
        // stays empty, which GameSession reads as no bot unless the demo runs.
        if (cli.count("--autoplay") && o.autoplay.empty()) o.autoplay = "play";
        // The validator has already accepted this text, so the result needs no second check.
        if (!window.empty()) ParseWindowSize(window, &o.windowWidth, &o.windowHeight);
    } catch (const CLI::ParseError& e) {
        // Also reached for --help and --version, which CLI11 throws as ParseError types; exit
        // prints the text and returns the code.
        parsed.exitCode = cli.exit(e, std::cout, std::cerr);
    }
    return parsed;
}

} // namespace app
