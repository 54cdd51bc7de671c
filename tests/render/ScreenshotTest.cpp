#include "engine/render/Screenshot.h"

#include "engine/storage/TemporaryDirectory.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A disk that fills up while the PNG is written (a file size limit here, as a full disk would):
// no partial file is left, and the failure says so. With room, the whole file is there.
TEST(Screenshot, AWriteThatRunsOutOfSpaceLeavesNoPartialFile) {
    engine::TemporaryDirectory dir;
    const std::string path = dir.path() + "/shot.png";
    std::vector<std::uint8_t> noise(256 * 256 * 3);
    std::mt19937 random(7);
    for (std::uint8_t& byte : noise)
        byte = static_cast<std::uint8_t>(random());

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        std::string error;
        const bool written = setrlimit(RLIMIT_FSIZE, &limit) == 0 &&
                             engine::Screenshot::WritePng(path, noise, 256, 256, error);
        _exit(!written && error.starts_with(path + ": cannot write") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failed write was not reported";
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "a partial file was left";

    std::string error;
    ASSERT_TRUE(engine::Screenshot::WritePng(path, noise, 256, 256, error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 4096u);
}

} // namespace
