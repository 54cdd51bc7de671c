#include "engine/storage/TextFile.h"

#include "tests/engine/storage/StorageTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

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
    ASSERT_TRUE(WriteFileAtomically(path, std::string("new\0text", 8), error, 0600)) << error;
    EXPECT_EQ(ReadAll(path), std::string("new\0text", 8));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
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
    std::string text = "left over", error;
    EXPECT_FALSE(ReadTextFile(dir.path(), text, error));
    EXPECT_EQ(error, dir.path() + ": not a regular file");
    EXPECT_TRUE(text.empty());
    WriteAll(dir / "a.txt", "abc");
    ASSERT_TRUE(ReadTextFile(dir / "a.txt", text, error));
    EXPECT_EQ(text, "abc");
}

} // namespace
} // namespace engine
