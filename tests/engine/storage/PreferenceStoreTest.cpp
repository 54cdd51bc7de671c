/*
 * Exercises the preference store against real files: plain and encrypted values, the key that
 * seals them, damage, permissions and sudden death of the writing process. Changes wait in the
 * store object until Flush or its destructor writes them, so most tests close one store, through a
 * block or a temporary, and check what a second one reads. The key comes from an environment
 * setting if there is one, otherwise from a key file created beside the database. Each test has
 * its own temporary directory and captured log, and failures are judged by both the returned
 * default and the logged text.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PreferenceCipher.h"
#include "tests/engine/storage/StorageTestSupport.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sched.h>
#include <sodium.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

using engine::TemporaryDirectory;
using storage_test::ReadAll;
using storage_test::ScopedEnvironment;
using storage_test::WithoutPermissionOverride;
using storage_test::WriteAll;

// The hex and base64 constants spell the same 32 bytes, so a value sealed under one must open
// under the other. The third differs from the first in its first byte alone, which is enough to
// make it a different key.
constexpr const char* kHexKey = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
constexpr const char* kBase64Key = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";
constexpr const char* kOtherHexKey = "ff0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
// The tests look for the field name currentLevel in the database file and in log lines to detect
// plain text that leaked.
constexpr const char* kRecord = R"({"currentLevel":3,"coins":120,"rateOnFire":1,"health":2})";

class PreferenceStoreTest : public ::testing::Test {
protected:
    // Many tests provoke errors on purpose, so console output is off while they run; they read the
    // messages through the log capture instead.
    PreferenceStoreTest() { Log::SetConsoleEnabled(false); }
    ~PreferenceStoreTest() override { Log::SetConsoleEnabled(true); }

    std::string StorePath() const { return dir / PreferenceStore::kFileName; }
    std::string KeyPath() const { return dir / PreferenceStore::kKeyFileName; }

    // Directory iteration has no defined order, so the names are sorted to allow comparison with a
    // fixed list.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TemporaryDirectory dir;
    // Starts each test with the key variable unset. A key left in the caller's environment would
    // otherwise take precedence over the key file.
    ScopedEnvironment keySetting{PreferenceStore::kKeyVariable, std::nullopt};
    LogCapture log;
};

TEST_F(PreferenceStoreTest, ValuesSurviveIntoASecondStoreOnTheSameFile) {
    {
        PreferenceStore store(dir.path());
        EXPECT_TRUE(store.IsPersistent());
        store.SetString("currentLang", "German");
        // An empty string is a stored value, not a missing one: it must read back as empty and not
        // as the default. The same holds for the encrypted value below.
        store.SetString("nothing", "");
        EXPECT_TRUE(store.SetEncryptedString("dataStorer", kRecord));
        EXPECT_TRUE(store.SetEncryptedString("blank", ""));
        store.SetInt("volume", -7);
        store.SetFloat("sensitivity", 0.1f);
        store.SetString("gone", "x");
        store.DeleteKey("gone");
        EXPECT_TRUE(store.Flush());
    }
    PreferenceStore reopened(dir.path());
    EXPECT_EQ(reopened.GetString("currentLang", "English"), "German");
    EXPECT_EQ(reopened.GetString("nothing", "default"), "");
    EXPECT_EQ(reopened.GetEncryptedString("dataStorer", "null"), kRecord);
    EXPECT_EQ(reopened.GetInt("volume"), -7);
    // The comparison is exact, so the stored form of 0.1f must keep enough digits to give back the
    // very same float.
    EXPECT_EQ(reopened.GetFloat("sensitivity"), 0.1f);
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_EQ(reopened.GetEncryptedString("blank", "null"), "");
    EXPECT_EQ(reopened.GetEncryptedString("missing", "null"), "null");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(ReadAll(StorePath()).find("currentLevel"), std::string::npos)
        << "the record is stored in the clear";
}

TEST_F(PreferenceStoreTest, ReadsSeePendingChangesWhichOnlyFlushWrites) {
    PreferenceStore store(dir.path());
    store.SetString("a", "1");
    store.SetString("b", "2");
    store.Flush();
    store.SetString("a", "changed");
    store.DeleteKey("b");
    EXPECT_EQ(store.GetString("a"), "changed");
    EXPECT_FALSE(store.HasKey("b"));
    {
        // A second store on the same directory sees just what was flushed, which shows that
        // pending changes live in the first object and not in the file.
        PreferenceStore other(dir.path());
        EXPECT_EQ(other.GetString("a"), "1");
        EXPECT_EQ(other.GetString("b"), "2");
    }
    EXPECT_TRUE(store.Flush());
    PreferenceStore other(dir.path());
    EXPECT_EQ(other.GetString("a"), "changed");
    EXPECT_FALSE(other.HasKey("b"));
}

TEST_F(PreferenceStoreTest, DestroyingTheStoreFlushesPendingChanges) {
    { PreferenceStore(dir.path()).SetString("k", "v"); }
    // The temporary store in the block above dies at the end of its statement, so its write can
    // reach this one through the destructor alone.
    EXPECT_EQ(PreferenceStore(dir.path()).GetString("k"), "v");
}

TEST_F(PreferenceStoreTest, EachEncryptionUsesAFreshNonce) {
    PreferenceStore store(dir.path());
    store.SetEncryptedString("a", kRecord);
    store.SetEncryptedString("b", kRecord);
    // GetString returns the sealed text as it is stored, without opening it. Equal texts here
    // would mean that both values were sealed with the same nonce.
    EXPECT_NE(store.GetString("a"), store.GetString("b"));
    EXPECT_EQ(store.GetEncryptedString("a"), store.GetEncryptedString("b"));
}

TEST_F(PreferenceStoreTest, MissingKeyFileIsCreatedPrivateOnFirstEncryptedWrite) {
    {
        PreferenceStore store(dir.path());
        EXPECT_EQ(store.GetEncryptedString("dataStorer", "null"), "null");
        EXPECT_FALSE(std::filesystem::exists(KeyPath())) << "a read of nothing needs no key";
        store.SetEncryptedString("dataStorer", kRecord);
    }
    struct stat info {};
    ASSERT_EQ(stat(KeyPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::string key = ReadAll(KeyPath());
    // 32 bytes make 64 hex digits, and the newline is the 65th character, which the next check
    // finds at index 64.
    EXPECT_EQ(key.size(), 65u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), 64u);
    // Once the store is closed, neither a write-ahead file nor a temporary key file may remain.
    EXPECT_EQ(Files(), (std::vector<std::string>{"preferences.db", "preferences.key"}));
    EXPECT_EQ(PreferenceStore(dir.path()).GetEncryptedString("dataStorer"), kRecord);
    EXPECT_EQ(ReadAll(KeyPath()), key) << "the key file is made once";
}

TEST_F(PreferenceStoreTest, KeySettingAcceptsHexOrBase64AndTakesPrecedenceOverTheKeyFile) {
    keySetting.Set(kHexKey);
    PreferenceStore(dir.path()).SetEncryptedString("dataStorer", kRecord);
    // With a key in the environment, no key file is made.
    EXPECT_FALSE(std::filesystem::exists(KeyPath()));
    keySetting.Set(kBase64Key);
    EXPECT_EQ(PreferenceStore(dir.path()).GetEncryptedString("dataStorer"), kRecord);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PreferenceStoreTest, WrongKeyReadsAsAbsentAndAFreshSaveLosesNothing) {
    keySetting.Set(kHexKey);
    PreferenceStore(dir.path()).SetEncryptedString("dataStorer", kRecord);
    keySetting.Set(kOtherHexKey);
    {
        PreferenceStore store(dir.path());
        EXPECT_EQ(store.GetEncryptedString("dataStorer", "null"), "null");
        // The second read checks that the unreadable value is not copied aside again.
        EXPECT_EQ(store.GetEncryptedString("dataStorer", "null"), "null");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'dataStorer' cannot be decrypted"));
        // This overwrites the value that the current key cannot open, so the first record survives
        // just in the copy set aside.
        store.SetEncryptedString("dataStorer", "{}");
    }
    keySetting.Set(kHexKey);
    PreferenceStore store(dir.path());
    std::vector<std::string> asides;
    for (const LogLine& line : log.Lines()) {
        // The position is that of the opening quote. The name runs from the character after it to
        // the next quote, hence the length of closing position - at - 1.
        std::size_t at = line.text.find("'dataStorer.damaged-");
        if (at != std::string::npos)
            asides.push_back(line.text.substr(at + 1, line.text.find('\'', at + 1) - at - 1));
    }
    // Each of the two failed reads logs a line, and both lines must name the same copy.
    ASSERT_EQ(asides.size(), 2u);
    EXPECT_EQ(asides[0], asides[1]) << "one copy is kept however often the value is read";
    // The copy must open under its new name once the right key is back, although sealed values are
    // otherwise bound to the name they were sealed for.
    EXPECT_EQ(store.GetEncryptedString(asides[0]), kRecord);
}

TEST_F(PreferenceStoreTest, MalformedKeySettingDisablesEncryptedValuesWithoutRevealingIt) {
    // The cases are too few digits, the right length with one letter that is no hex digit, text
    // that is not base64, and base64 that holds one byte too few: 44 characters with two padding
    // signs carry 31 bytes, not 32.
    const std::string badKeys[] = {"0001", std::string(kHexKey).replace(10, 1, "g"), "not base64 at all!",
                                   "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHg=="};
    for (const std::string& bad : badKeys) {
        SCOPED_TRACE(bad);
        // Each pass first seals the record under the good key, so the failed read that follows is
        // due to the bad setting and not to a missing value.
        keySetting.Set(kHexKey);
        PreferenceStore(dir.path()).SetEncryptedString("dataStorer", kRecord);
        log.Clear();
        keySetting.Set(bad);
        PreferenceStore store(dir.path());
        EXPECT_EQ(store.GetEncryptedString("dataStorer", "null"), "null");
        EXPECT_FALSE(store.SetEncryptedString("dataStorer", "{}"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "KESTRION_PREFS_KEY is malformed"));
        // A mistyped key may still be close to the real one, so its text must not appear in any
        // message.
        for (const LogLine& line : log.Lines())
            EXPECT_EQ(line.text.find(bad), std::string::npos) << line.text;
        // A bad setting must not fall back to making a key file, as values would then be sealed
        // under a key the user did not choose.
        EXPECT_FALSE(std::filesystem::exists(KeyPath()));
    }
    keySetting.Set(kHexKey);
    EXPECT_EQ(PreferenceStore(dir.path()).GetEncryptedString("dataStorer"), kRecord)
        << "a refused set changes nothing";
}

TEST_F(PreferenceStoreTest, MalformedKeyFileIsReportedAndLeftAlone) {
    WriteAll(KeyPath(), "short\n");
    PreferenceStore store(dir.path());
    EXPECT_FALSE(store.SetEncryptedString("dataStorer", kRecord));
    EXPECT_TRUE(log.Contains(LogLevel::Error, KeyPath() + " is malformed"));
    // Replacing the file would put any values sealed under its former content out of reach, so it
    // stays for the user to repair.
    EXPECT_EQ(ReadAll(KeyPath()), "short\n");
}

TEST_F(PreferenceStoreTest, TamperedCiphertextReadsAsAbsentWithAnErrorNamingTheKey) {
    std::string sealed;
    {
        PreferenceStore store(dir.path());
        store.SetEncryptedString("dataStorer", kRecord);
        sealed = store.GetString("dataStorer");
    }
    std::string flipped = sealed;
    // The choice between A and B guarantees a changed character that is still valid base64, so
    // decoding alone cannot catch this case.
    flipped[30] = flipped[30] == 'A' ? 'B' : 'A';
    // The other cases cut the end, keep 20 characters (at most 15 bytes), leave nothing, break the
    // encoding and append extra data. Even the empty text counts as damage, because a sealed empty
    // value is itself not empty.
    const std::string tamperings[] = {
        flipped,        sealed.substr(0, sealed.size() - 8), sealed.substr(0, 20), "", "%%%not-base64%%%",
        sealed + "AAAA"};
    for (const std::string& tampered : tamperings) {
        SCOPED_TRACE(tampered);
        log.Clear();
        PreferenceStore store(dir.path());
        store.SetString("dataStorer", tampered);
        EXPECT_EQ(store.GetEncryptedString("dataStorer", "null"), "null");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'dataStorer'"));
        // A failed opening must not put any of the record into the log.
        for (const LogLine& line : log.Lines())
            EXPECT_EQ(line.text.find("currentLevel"), std::string::npos);
    }
}

TEST_F(PreferenceStoreTest, DamagedStoreIsMovedAsideAndReplacedByAFreshOne) {
    struct Damage {
        const char* name;
        std::function<void(const std::string& path)> apply;
    };
    const Damage damages[] = {
        {"not a database", [](const std::string& path) { WriteAll(path, "this is not a database\n"); }},
        {"corrupt page", [](const std::string& path) {
             std::string bytes = ReadAll(path);
             // Guards the fill below, which would run past the end of a shorter file.
             ASSERT_GE(bytes.size(), 8192u);
             // The first 4096 bytes stay intact, so the file still begins like a database and the
             // damage lies further in, unlike the first case, which is wrong from its first byte.
             std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\x5a');
             WriteAll(path, bytes);
         }}};
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        TemporaryDirectory caseDir;
        std::string path = caseDir / PreferenceStore::kFileName;
        {
            PreferenceStore store(caseDir.path());
            for (int i = 0; i < 20; ++i)
                store.SetString("key" + std::to_string(i), std::string(100, 'v'));
        }
        damage.apply(path);
        // Read after the damage is done, to be compared byte for byte with the file that the store
        // moves aside.
        std::string damagedBytes = ReadAll(path);
        log.Clear();
        {
            PreferenceStore store(caseDir.path());
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(log.Contains(LogLevel::Error, path + " is damaged"));
            EXPECT_FALSE(store.HasKey("key1"));
            store.SetString("fresh", "yes");
        }
        EXPECT_EQ(PreferenceStore(caseDir.path()).GetString("fresh"), "yes");
        int asides = 0;
        for (const auto& entry : std::filesystem::directory_iterator(caseDir.path())) {
            std::string name = entry.path().filename().string();
            // Skips files with other names and the write-ahead file that may have been moved along
            // with the database, so that just the database copy is counted.
            if (name.rfind("preferences.db.damaged-", 0) != 0 || name.ends_with("-wal")) continue;
            ++asides;
            EXPECT_EQ(ReadAll(entry.path().string()), damagedBytes) << "the damaged file is kept as it was";
            EXPECT_TRUE(log.Contains(LogLevel::Error, entry.path().string()));
        }
        // The directory was opened twice after the damage, but the second opening finds the fresh
        // store and sets nothing aside.
        EXPECT_EQ(asides, 1);
    }
}

TEST_F(PreferenceStoreTest, UnusableDirectoryKeepsValuesInMemoryAndSaysSo) {
    // A regular file stands where a directory is needed, so creating the path fails whatever
    // permissions the test runs with.
    WriteAll(dir / "file", "");
    PreferenceStore store(dir / "file/sub");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "in memory only"));
    store.SetString("a", "1");
    EXPECT_TRUE(store.SetEncryptedString("b", "2"));
    EXPECT_EQ(store.GetString("a"), "1");
    EXPECT_EQ(store.GetEncryptedString("b"), "2");
    // The values can be read back, but Flush must still report that nothing was saved.
    EXPECT_FALSE(store.Flush());
}

TEST_F(PreferenceStoreTest, NumbersThatDoNotParseReadAsTheDefault) {
    PreferenceStore store(dir.path());
    // Nothing at all, trailing letters, a number above the 32-bit maximum of 2147483647, and a
    // fraction: the whole text must be an int that fits, or the default is returned.
    const char* texts[] = {"", "12abc", "99999999999", "1.5"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        store.SetString("n", text);
        EXPECT_EQ(store.GetInt("n", 4), 4);
    }
    store.SetString("f", "fast");
    EXPECT_EQ(store.GetFloat("f", 2.5f), 2.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'n'"));
}

TEST_F(PreferenceStoreTest, DefaultStoreOpensInTheGivenDirectoryAndFlushesOnClose) {
    // The default store is shared by the whole process. The directory is set before its first use,
    // and after CloseDefault the next call to Default opens the file again.
    PreferenceStore::SetDefaultDataDirectory(dir / "data");
    PreferenceStore::Default().SetString("currentLang", "Italian");
    EXPECT_EQ(PreferenceStore::Default().FilePath(), dir / "data/preferences.db");
    PreferenceStore::CloseDefault();
    EXPECT_EQ(PreferenceStore::Default().GetString("currentLang"), "Italian");
    // The default store is open at this point, so this also checks that naming another directory
    // switches away from it.
    PreferenceStore::SetDefaultDataDirectory(dir / "elsewhere");
    EXPECT_FALSE(PreferenceStore::Default().HasKey("currentLang"));
    // Leaves no default store behind for later tests, and closes its file before the temporary
    // directory goes away.
    PreferenceStore::CloseDefault();
}

TEST_F(PreferenceStoreTest, TheStoreItsKeyAndItsDirectoriesAreCreatedPrivate) {
    // With no mask, files get exactly the mode the store asks for; a strict umask could hide a
    // mode that is too open. It belongs to the whole process, so it is put back at the end.
    const mode_t umaskBefore = umask(0);
    {
        PreferenceStore store(dir / "a/b");
        store.SetEncryptedString("dataStorer", kRecord);
        EXPECT_TRUE(store.Flush());
        // The modes are read while the store is still open, since the write-ahead file does not
        // outlast closing.
        for (const char* file :
             {"a", "a/b", "a/b/preferences.db", "a/b/preferences.db-wal", "a/b/preferences.key"}) {
            struct stat info {};
            ASSERT_EQ(stat((dir / file).c_str(), &info), 0) << file;
            EXPECT_EQ(info.st_mode & 0777, S_ISDIR(info.st_mode) ? 0700u : 0600u) << file;
        }
    }
    umask(umaskBefore);
}

// A key file that cannot be ours is refused at once with its path and the reason, and left alone:
// nothing waits on a pipe or reads a huge file whole.
TEST_F(PreferenceStoreTest, AKeyFileThatCannotBeOursIsRefusedWithoutWaiting) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"named pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "not a regular file"},
        {"directory", [](const std::string& path) { std::filesystem::create_directory(path); },
         "not a regular file"},
        {"300 MiB",
         [](const std::string& path) {
             // The file begins with a good key, so its size is the one thing wrong with it:
             // 300·2^20 = 314572800 bytes, the number in the expected message.
             WriteAll(path, std::string(kHexKey) + "\n");
             std::filesystem::resize_file(path, 300u << 20);
             chmod(path.c_str(), 0600);
         },
         "314572800 bytes, more than a key needs"},
        {"writable by others",
         [](const std::string& path) {
             WriteAll(path, std::string(kHexKey) + "\n");
             // Set by chmod because the umask would strip bits from the mode at creation.
             chmod(path.c_str(), 0666);
         },
         "others can write it"},
        {"another user's",
         [](const std::string& path) {
             WriteAll(path, std::string(kHexKey) + "\n");
             chmod(path.c_str(), 0600);
             if (chown(path.c_str(), geteuid() + 1, static_cast<gid_t>(-1)) != 0)
                 GTEST_SKIP() << "cannot chown";
         },
         "owned by another user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory caseDir;
        const std::string keyPath = caseDir / PreferenceStore::kKeyFileName;
        c.make(keyPath);
        struct stat before {};
        // Does not follow links and does not open the file, so it works on the pipe as well. The
        // same call after the attempt shows that type, permissions and size are unchanged.
        ASSERT_EQ(lstat(keyPath.c_str(), &before), 0);
        log.Clear();
        PreferenceStore store(caseDir.path());
        // Opening a pipe to read normally blocks until a writer appears, so a store that did this
        // would hang here instead of failing.
        EXPECT_FALSE(store.SetEncryptedString("dataStorer", kRecord));
        EXPECT_TRUE(log.Contains(LogLevel::Error, keyPath + ": " + c.reason))
            << (log.Lines().empty() ? "" : log.Lines().back().text);
        struct stat after {};
        ASSERT_EQ(lstat(keyPath.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
    }
}

TEST_F(PreferenceStoreTest, AKeyFileOthersCanReadIsUsedTightenedAndReported) {
    PreferenceStore(dir.path()).SetEncryptedString("dataStorer", kRecord);
    // Others can now read the key but not change it. That is tolerated and repaired, while a file
    // that others can write is refused in the test above.
    ASSERT_EQ(chmod(KeyPath().c_str(), 0644), 0);
    EXPECT_EQ(PreferenceStore(dir.path()).GetEncryptedString("dataStorer"), kRecord);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, KeyPath() + " was readable by others"));
    struct stat info {};
    ASSERT_EQ(stat(KeyPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A process killed while making the key leaves its temporary file; the next start removes it, but
// not one a running process is writing, nor files of other names.
TEST_F(PreferenceStoreTest, TemporaryKeyFilesOfKilledProcessesAreRemovedAtStart) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // Leaves the child without running destructors, which would delete the parent's temporary
    // directory, or flushing the output buffers it shares.
    if (child == 0) _exit(0);
    // After the child is reaped, its process number belongs to no running process, which makes the
    // file named after it a leftover.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const std::string dead = "preferences.key.tmp-" + std::to_string(child) + "-42";
    const std::string live = "preferences.key.tmp-" + std::to_string(getpid()) + "-7";
    // The third name carries no process number, so it must be kept whoever it belongs to.
    for (const std::string& name : {dead, live, std::string("preferences.key.tmp-notes")})
        WriteAll(dir / name, "0123");
    PreferenceStore store(dir.path());
    std::vector<std::string> left = Files();
    // The open store has its own database files in the directory, so just names that start like
    // the key file are compared. The list stays sorted, with digits before letters.
    std::erase_if(left, [](const std::string& name) { return !name.starts_with("preferences.key"); });
    EXPECT_EQ(left, (std::vector<std::string>{live, "preferences.key.tmp-notes"}));
}

// The key name is bound into each sealed value: a value moved to another name (a damaged key name)
// does not open there. Values sealed before names were bound still open.
TEST_F(PreferenceStoreTest, AValueOpensOnlyUnderTheNameItWasSealedFor) {
    keySetting.Set(kHexKey);
    {
        PreferenceStore store(dir.path());
        ASSERT_TRUE(store.SetEncryptedString("dataStorer", kRecord));
        // Copies the sealed text unchanged to a name that differs by one letter, as a damaged key
        // name would.
        store.SetString("dataStorfr", store.GetString("dataStorer"));
        EXPECT_EQ(store.GetEncryptedString("dataStorfr", "null"), "null");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'dataStorfr' cannot be decrypted"));

        std::array<unsigned char, 32> key{};
        ASSERT_TRUE(PreferenceCipher::ParseKey(kHexKey, key));
        const std::string plain = kRecord;
        // Builds a value sealed without a name by hand: the nonce first, then the authentication
        // tag and the encrypted text, which is as long as the plain one.
        std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                       plain.size());
        randombytes_buf(box.data(), crypto_secretbox_NONCEBYTES);
        // Writes behind the nonce and reads that nonce from the start of the same buffer.
        crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                              reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), box.data(),
                              key.data());
        std::string older(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
        sodium_bin2base64(older.data(), older.size(), box.data(), box.size(), sodium_base64_VARIANT_ORIGINAL);
        // The encoded length includes a terminating zero, which must not become part of the stored
        // value.
        older.pop_back();
        store.SetString("older", older);
        EXPECT_EQ(store.GetEncryptedString("older"), kRecord);
    }
}

// A 0-byte or replaced store file beside the key file that sealed its values loses them; that is
// said, while a new store, or one emptied on purpose, starts quietly.
TEST_F(PreferenceStoreTest, AnEmptiedStoreBesideItsKeyFileIsReported) {
    PreferenceStore(dir.path()).SetEncryptedString("dataStorer", kRecord);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    {
        PreferenceStore store(dir.path());
        // An empty store is legitimate after this, even with the key file beside it, and the next
        // opening must be able to tell it from a lost one.
        store.DeleteAll();
    }
    PreferenceStore(dir.path()).GetString("x");
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "emptied on purpose";

    PreferenceStore(dir.path()).SetEncryptedString("dataStorer", kRecord);
    std::filesystem::resize_file(StorePath(), 0);
    // Any write-ahead file must go too, since it could still hold the values. Removing one that
    // does not exist is no error.
    std::filesystem::remove(StorePath() + "-wal");
    PreferenceStore store(dir.path());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, StorePath() + " holds no values, but the key file " + KeyPath()));
}

// Saved values are read from a store that cannot be written (a read-only directory here), that is
// said once, and the changes are written at the first save after it can be written again.
TEST_F(PreferenceStoreTest, AStoreThatCannotBeWrittenIsReadAndWrittenOnceItCan) {
    keySetting.Set(kHexKey);
    PreferenceStore(dir.path()).SetEncryptedString("dataStorer", kRecord);
    // Permission bits do not stop a privileged user, so the checks run where that override is
    // dropped. They collect their failures in a text, which is returned and judged at the end.
    const std::string found = WithoutPermissionOverride([this] {
        std::string wrong;
        auto expect = [&wrong](bool ok, const char* what) {
            if (!ok) wrong += std::string(what) + "; ";
        };
        // The directory can still be read and searched, but no file can be created in it. The
        // database file keeps its own mode.
        chmod(dir.path().c_str(), 0500);
        {
            PreferenceStore store(dir.path());
            expect(store.GetEncryptedString("dataStorer") == kRecord, "the saved value is read");
            expect(!store.IsWritable() && store.IsPersistent(), "read-only, not in memory only");
            expect(log.Contains(LogLevel::Error, "cannot open " + StorePath() + " for writing"), "said so");
            store.SetEncryptedString("dataStorer", "{}");
            expect(!store.Flush() && !store.Flush(), "no save while read-only");
            // One error came from opening and one from the first failed Flush; the second Flush
            // fails without logging again.
            expect(log.Count(LogLevel::Error) == 2, "one notice, one failed save");
            chmod(dir.path().c_str(), 0700);
            // The same store object must regain write access and save the change it has kept
            // pending since the directory was read-only.
            expect(store.Flush() && store.IsWritable(), "saved once writable");
        }
        expect(PreferenceStore(dir.path()).GetEncryptedString("dataStorer") == "{}", "the change was kept");
        return wrong;
    });
    if (found == "skipped") GTEST_SKIP() << "no user namespace to drop the permission override";
    EXPECT_EQ(found, "");
}

TEST(DefaultDataDirectoryTest, FollowsXdgDataHomeElseHome) {
    ScopedEnvironment home("HOME", "/home/player");
    ScopedEnvironment dataHome("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(DefaultDataDirectory(), "/data/xdg/kestrion");
    // A relative path is treated as if the variable were not set, so the result equals the one
    // after it is removed below.
    dataHome.Set("relative/ignored");
    EXPECT_EQ(DefaultDataDirectory(), "/home/player/.local/share/kestrion");
    dataHome.Set(std::nullopt);
    EXPECT_EQ(DefaultDataDirectory(), "/home/player/.local/share/kestrion");
}

// A value whose every byte depends on its number and length, so a torn write cannot pass for a whole one.
std::string NumberedValue(int number) {
    // Sizes run from 64 bytes up to 64 + 399·97 = 38767, so successive values need very different
    // amounts of space. Number 3, for example, gives 355 bytes starting with "3:355:" and going on
    // with "j", as (3 + 6) % 26 = 9.
    std::size_t size = 64 + static_cast<std::size_t>(number % 400) * 97;
    std::string value = std::to_string(number) + ":" + std::to_string(size) + ":";
    for (std::size_t i = value.size(); i < size; ++i)
        value.push_back(static_cast<char>('a' + (number + i) % 26));
    return value;
}

// The number of a whole NumberedValue, or -1.
int NumberOf(const std::string& value) {
    int number = -1;
    std::size_t size = 0;
    // Reading the prefix is not enough: the whole value is generated again from its number and
    // compared, so a wrong byte or a missing tail gives -1. So does a text without the prefix,
    // such as an empty one.
    if (std::sscanf(value.c_str(), "%d:%zu:", &number, &size) != 2 || value != NumberedValue(number))
        return -1;
    return number;
}

// Runs in the child process and does not return, so the child cannot go on into the test
// framework. It leaves by being killed, or with status 1 when something fails.
[[noreturn]] void WriteUntilKilled(const std::string& directory, int report) {
    PreferenceStore store(directory);
    int number = store.HasKey("a") ? NumberOf(store.GetString("a")) : 0;
    // The first number on the pipe tells the parent what this process found in the store, before
    // it writes anything.
    if (number < 0 || write(report, &number, sizeof number) != sizeof number) _exit(1);
    for (;;) {
        ++number;
        store.SetString("a", NumberedValue(number));
        store.SetString("b", NumberedValue(number));
        // The number is reported after Flush has succeeded, so the pipe can lag behind the file
        // but not run ahead of it.
        if (!store.Flush() || write(report, &number, sizeof number) != sizeof number) _exit(1);
    }
}

// Kills and reaps the writer however the test leaves the round.
struct Writer {
    ~Writer() { Kill(); }
    int Kill() {
        int status = 0;
        // The check matters because kill with 0 or a negative number addresses whole groups of
        // processes, and -1 is what a failed fork returns. Waiting reaps the child and fetches how
        // it ended.
        if (pid > 0 && kill(pid, SIGKILL) == 0) waitpid(pid, &status, 0);
        // Makes a second call do nothing, so the destructor may follow an explicit Kill.
        pid = 0;
        return status;
    }
    pid_t pid = 0;
};

TEST_F(PreferenceStoreTest, KillDuringFlushLeavesEitherTheOldOrTheNewValues) {
    // The fixed seed repeats the same series of delays in each run, though the moment each kill
    // hits still varies.
    std::mt19937 random(20240611);
    int previous = 0;
    // All rounds use the same directory, so each one starts from whatever the previous kill left
    // behind.
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        Writer writer;
        writer.pid = fork();
        ASSERT_GE(writer.pid, 0);
        if (writer.pid == 0) {
            close(pipeEnds[0]);
            WriteUntilKilled(dir.path(), pipeEnds[1]);
        }
        // The parent must give up its copy of the write end; otherwise the draining loop below
        // would not see the end of the pipe and would wait forever.
        close(pipeEnds[1]);
        int start = -1;
        ASSERT_EQ(read(pipeEnds[0], &start, sizeof start), static_cast<ssize_t>(sizeof start));
        // What the new process finds must be what the parent read after the last kill.
        EXPECT_EQ(start, previous);
        int first = -1;
        // Blocks until the first save is through, so each round advances the number by at least
        // one.
        ASSERT_EQ(read(pipeEnds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first)) << "no flush";
        // Waits between 0 and 14.999 ms, so that the kills land at different points of the write
        // cycle.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 15000));
        int status = writer.Kill();
        // Status 1 would mean that a save or a report failed, which the numbers alone might not
        // show.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own";
        int reported = first;
        // Reads the reports still waiting in the pipe. With the writer dead, the last read returns
        // 0 and ends the loop.
        for (int number; read(pipeEnds[0], &number, sizeof number) == static_cast<ssize_t>(sizeof number);)
            reported = number;
        close(pipeEnds[0]);

        PreferenceStore store(dir.path());
        int found = NumberOf(store.GetString("a"));
        // The kill may fall between the save and its report, so with 57 reported last the file may
        // hold 57 or 58.
        EXPECT_TRUE(found == reported || found == reported + 1) << found << " after " << reported;
        EXPECT_EQ(NumberOf(store.GetString("b")), found) << "one flush is one transaction";
        previous = found;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Thirty rounds with at least one save each must reach 30 or more; a lower number would mean
    // that saved progress was lost.
    EXPECT_GE(previous, 30);
}

} // namespace
} // namespace engine
