/*
 * Checks how a two-letter language code is taken from a locale name, and which setting supplies
 * that name. A source function is asked first, then LC_ALL, LC_MESSAGES and LANG. Both the source
 * and the environment are process-wide, so the test restores them when it ends.
 */
#include "engine/core/DeviceLanguage.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using engine::DeviceLanguage;

// Sets (or unsets, for nullptr) an environment variable while it lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name(name) {
        // Copied into a string because a later setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) previous = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }

private:
    // Not copied, so the text must outlive this object; the string literals used here do.
    const char* name;
    std::optional<std::string> previous;
};

TEST(DeviceLanguageTest, LocaleNamesGiveTheirLanguageCode) {
    struct Case {
        const char* name;
        const char* code;
    };
    for (const Case& c :
         {Case{"ru_RU.UTF-8", "ru"}, Case{"en-GB", "en"}, Case{"DE", "de"}, Case{"pt_BR@x", "pt"},
          Case{"C", ""}, Case{"C.UTF-8", ""}, Case{"POSIX", ""}, Case{"", ""}})
        EXPECT_EQ(DeviceLanguage::FromLocaleName(c.name), c.code) << c.name;
}

TEST(DeviceLanguageTest, TheSourceComesFirstThenTheEnvironmentInPosixOrder) {
    ScopedVariable all("LC_ALL", nullptr), messages("LC_MESSAGES", "de_DE.UTF-8"),
        lang("LANG", "ru_RU.UTF-8");
    DeviceLanguage::SetSource(nullptr);
    EXPECT_EQ(DeviceLanguage::Get(), "de");
    {
        // Hides the outer LC_MESSAGES until the block ends, when its destructor puts de_DE back
        // for the checks below.
        ScopedVariable empty("LC_MESSAGES", "");
        EXPECT_EQ(DeviceLanguage::Get(), "ru") << "an empty variable counts as unset";
        ScopedVariable overrides("LC_ALL", "it_IT");
        EXPECT_EQ(DeviceLanguage::Get(), "it");
    }
    DeviceLanguage::SetSource([] { return std::string("tr_TR"); });
    EXPECT_EQ(DeviceLanguage::Get(), "tr");
    DeviceLanguage::SetSource([] { return std::string(); });
    EXPECT_EQ(DeviceLanguage::Get(), "de") << "a source that names none leaves the environment";
    DeviceLanguage::SetSource(nullptr);
}

} // namespace
