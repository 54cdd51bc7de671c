#pragma once
// Runs the kestrion executable (KESTRION_BINARY) as a child process for the app and windowed tests.
#include "engine/storage/TemporaryDirectory.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace kestrion_test {

struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;

    // The lines of stdout, without their line breaks.
    std::vector<std::string> OutLines() const {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

using engine::TemporaryDirectory;

// Runs the game with `args` (no shell involved), `env` added to (or replacing in) this process's
// environment; stdout and stderr are collected through files in `scratch`. With a `launcher` (a
// program looked up in PATH and its arguments, such as {"xvfb-run", "-a"}) the game runs under it.
inline GameRun RunGame(const std::vector<std::string>& args, const std::string& scratch,
                       const std::vector<std::pair<std::string, std::string>>& env = {},
                       const std::vector<std::string>& launcher = {}) {
    GameRun run;
    const std::string outFile = scratch + "/stdout.txt", errFile = scratch + "/stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    // The game's log file goes to the scratch directory, not the home of whoever runs the tests.
    std::vector<std::pair<std::string, std::string>> added = env;
    auto named = [&added](std::string_view entry) {
        for (const auto& [name, value] : added)
            if (entry.starts_with(name + "=")) return true;
        return false;
    };
    if (!named("XDG_STATE_HOME=")) added.emplace_back("XDG_STATE_HOME", scratch + "/state");
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        if (!named(*e)) environment.emplace_back(*e);
    for (const auto& [name, value] : added)
        environment.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    std::vector<std::string> argStrings = launcher;
    argStrings.push_back(KESTRION_BINARY);
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    auto slurp = [](const std::string& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    run.out = slurp(outFile);
    run.err = slurp(errFile);
    return run;
}

} // namespace kestrion_test
