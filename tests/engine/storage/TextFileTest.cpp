/*
 * Exercises WriteFileAtomically and ReadTextFile against real files in a TemporaryDirectory that
 * each test creates for itself. Both functions report failure by returning false and filling an
 * error string that names the path. The write tests check that the target is replaced completely
 * or left as it was, while the read tests check what is refused and what the output string then
 * holds.
 */
#include "engine/storage/TextFile.h"

#include "tests/engine/storage/StorageTestSupport.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace engine {
namespace {

using engine::TemporaryDirectory;
using storage_test::ReadAll;
using storage_test::WriteAll;

TEST(TextFileTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    TemporaryDirectory dir;
    std::string path = dir / "save.json";
    WriteAll(path, "old");
    std::string error;
    // The explicit length 8 (3 + 1 + 4) keeps the embedded NUL; built from the bare literal, the
    // string would end after "new".
    ASSERT_TRUE(WriteFileAtomically(path, std::string("new\0text", 8), error, 0600)) << error;
    EXPECT_EQ(ReadAll(path), std::string("new\0text", 8));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // One entry means just save.json is left; a leftover temporary file would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(TextFileTest, FailedAtomicWriteKeepsTheOldFile) {
    TemporaryDirectory dir;
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(dir / "missing/save.json", "x", error));
    EXPECT_NE(error.find(dir / "missing/save.json"), std::string::npos) << error;
    std::filesystem::create_directory(dir / "taken");
    EXPECT_FALSE(WriteFileAtomically(dir / "taken", "x", error)) << "a directory is not replaced";
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(TextFileTest, ReadTextFileRefusesWhatIsNotAFile) {
    TemporaryDirectory dir;
    // The text starts non-empty so that the later empty() check proves a failed read clears it.
    std::string text = "left over", error;
    EXPECT_FALSE(ReadTextFile(dir.path(), text, error));
    EXPECT_EQ(error, dir.path() + ": not a regular file");
    EXPECT_TRUE(text.empty());
    WriteAll(dir / "a.txt", "abc");
    ASSERT_TRUE(ReadTextFile(dir / "a.txt", text, error));
    EXPECT_EQ(text, "abc");
}

// A named pipe would hold the open until a writer came, and a huge sparse file would be reserved in
// memory whole: both are refused from what fstat says, without waiting or allocating.
TEST(TextFileTest, ReadTextFileRefusesPipesAndHugeFilesWithoutWaiting) {
    TemporaryDirectory dir;
    const std::string pipe = dir / "pipe.json";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = dir / "huge.json";
    WriteAll(huge, "");
    // 300 is widened to off_t before the shift, because 300 << 30 does not fit in a 32-bit int.
    // The file reports 300 GiB while holding no data.
    ASSERT_EQ(truncate(huge.c_str(), off_t{300} << 30), 0);
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {pipe, pipe + ": not a regular file"},
        {huge, huge + ": larger than " + std::to_string(kMaxTextFileSize) + " bytes"},
    };
    for (const auto& c : cases) {
        auto read = std::async(std::launch::async, [&c] {
            std::string text = "left over", error;
            const bool ok = ReadTextFile(c.path, text, error);
            return std::make_tuple(ok, text, error);
        });
        if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // A writer lets the waiting open return, so the test can end.
            close(open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
            // The future from std::async would block in its destructor anyway, so the reader must
            // be released before the loop moves on.
            read.wait();
            ADD_FAILURE() << c.path << ": the read waited";
            continue;
        }
        const auto [ok, text, error] = read.get();
        EXPECT_FALSE(ok) << c.path;
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(text.empty()) << c.path;
    }
}

} // namespace
} // namespace engine
