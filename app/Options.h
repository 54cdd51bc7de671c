#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// Everything the command line can set. Parsing lives in ParseOptions.
struct Options {
    std::string scene;        // empty: the scene of the current level
    std::optional<int> level; // start at this level index
    bool headless = false;
    std::optional<int> frames;     // stop after this many frames
    std::optional<double> seconds; // stop after this much game time
    double dt = 1.0 / 60;          // fixed step of headless runs
    std::uint64_t seed = 12345;
    std::string dataDir;    // empty: the default data directory
    std::string assets;     // empty: the built-in asset root
    std::string screenshot; // write a PNG after the last frame
    std::string autoplay;   // "", "play" or "idle"
    bool events = false;    // one JSON object per game event on stdout
    bool demo = false;      // the headless demo of scripts/play
    int windowWidth = 540;  // --window WxH: the window's size in points (portrait phone proportions)
    int windowHeight = 960;
    bool dev = false; // development keys (the double level's A)
};

// The outcome of parsing: either options to run with, or an exit code after --help, --version or an
// error (messages already printed: help and version on stdout, errors on stderr).
struct ParsedOptions {
    Options options;
    std::optional<int> exitCode;
};

ParsedOptions ParseOptions(int argc, char** argv);

} // namespace app
