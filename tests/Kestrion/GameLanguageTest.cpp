/*
 * Checks how the game picks, stores and switches its language and what the texts do in response.
 * Restore() weighs the stored name against the device's locale, the language button steps through
 * the shipped languages, and both leave their choice in the preference store. Other tests read
 * titles, praise words and counted texts after a switch. The last two swap the asset root for one
 * without language files or with a broken one, where English remains.
 */
#include "Kestrion/GameLanguage.h"
#include "Kestrion/UIHappyText.h"
#include "Kestrion/UILanguageButton.h"
#include "Kestrion/UILevelTitle.h"
#include "tests/Kestrion/ScreensTestSupport.h"
#include <set>

namespace Orvanta::Kestrion {
namespace {

using Lang::Language;
using Lang::Localizer;
using screens_test::ScreensTest;
using testing::StateData;

// The screens fixture ships English and Russian only.
class GameLanguageTest : public ScreensTest {
protected:
    static engine::PreferenceStore& Store() { return engine::PreferenceStore::Default(); }
    // The default is no language name, so a missing key cannot pass for a stored choice.
    static std::string Stored() { return Store().GetString(Localizer::keyPref, "(none)"); }
};

TEST_F(GameLanguageTest, TheFirstStartSpeaksTheDevicesLanguageAndLaterStartsTheStoredOne) {
    struct Case {
        const char* stored; // nullptr: the very first start
        const char* device;
        Language expected;
        bool warned;
    };
    // A stored name wins over the device. Without one, an unshipped device language such as German
    // gives English silently. A stored name that is unknown or not shipped also gives English,
    // even on a Russian device, but with a warning.
    const Case cases[] = {
        {nullptr, "ru_RU.UTF-8", Language::Russian, false},
        {nullptr, "en_US.UTF-8", Language::English, false},
        {nullptr, "de_DE.UTF-8", Language::English, false},
        {nullptr, "", Language::English, false},
        {"Russian", "en_US", Language::Russian, false},
        {"English", "ru_RU", Language::English, false},
        {"Klingon", "ru_RU", Language::English, true},
        {"German", "ru_RU", Language::English, true},
        {"", "ru_RU", Language::English, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "(first start)") + " / " + c.device);
        // Each case starts like a fresh launch; clearing the log keeps one case's warning from
        // satisfying the next.
        Localizer::ResetForTests();
        Store().DeleteAll();
        if (c.stored) Store().SetString(Localizer::keyPref, c.stored);
        world.Log().Clear();

        GameLanguage::Restore(c.device);
        EXPECT_EQ(Localizer::Language(), c.expected);
        // The fallback is written back too: a stored Klingon is replaced by English.
        EXPECT_EQ(Stored(), Lang::LanguageName(c.expected)) << "kept for the next start";
        EXPECT_EQ(world.Log().Contains(engine::LogLevel::Warning, "is not one the game ships"), c.warned);
        EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), 0);
    }
}

TEST_F(GameLanguageTest, TheLanguageButtonCyclesTheShippedLanguagesAndTheTitlesFollowAtOnce) {
    EXPECT_EQ(GameLanguage::Shipped(), (std::vector<Language>{Language::English, Language::Russian}));
    StartScene();
    engine::RichLabel& title = Get<engine::RichLabel>("MainMenuCanvas/Root/Menu/Title");
    title.sceneObject().AddComponent<UILevelTitle>();
    EXPECT_EQ(title.text(), "LEVEL 01");

    UILanguageButton& button = Ui().AddComponent<UILanguageButton>();
    // The title object is never reloaded or touched here, so its new text has to come from the
    // language change itself. With two languages the second click leads back to English.
    button.ClickLanguageButtonHandler();
    EXPECT_EQ(Localizer::Language(), Language::Russian);
    EXPECT_EQ(Stored(), "Russian");
    EXPECT_EQ(title.text(), "УРОВЕНЬ 01");

    button.ClickLanguageButtonHandler();
    EXPECT_EQ(Localizer::Language(), Language::English);
    EXPECT_EQ(title.text(), "LEVEL 01");
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), 0);
}

TEST_F(GameLanguageTest, PraiseWordsComeFromTheLanguageWithTheEnglishWordsForMissingKeys) {
    ASSERT_TRUE(world.LoadScene("HappyText"));
    auto* pool = engine::Engine::Get().ActiveScene().Find("Texts")->GetComponent<::UIHappyText>();
    auto& slot = *engine::Engine::Get().ActiveScene().Find("Texts/Slot0")->GetComponent<engine::RichLabel>();
    Localizer::SetLang(Language::Russian);
    world.SetRealtimeOffset(5);
    std::set<std::string> shown;
    // 300 placements are enough for the 13 different words to turn up in this slot.
    for (int i = 0; i < 300; ++i) {
        world.AdvanceRealtime(2.5);
        pool->PlaceText({}, true, "+10");
        shown.insert(slot.text());
    }
    EXPECT_EQ(shown.size(), 13u);
    EXPECT_TRUE(shown.contains("ВОТ ЭТО ДА!"));
    EXPECT_FALSE(shown.contains("SUCH WOW!"));
    EXPECT_TRUE(shown.contains("GODLIKE!")) << "no Russian entry: the English word";
}

TEST_F(GameLanguageTest, CountedTextsTakeTheLanguagesPluralForm) {
    struct Case {
        int count;
        const char* english;
        const char* russian;
    };
    // Russian picks the form by the last digits: 21 goes with 1, while 11 goes with 5 and 0
    // despite ending in 1. English uses the singular for 1 alone.
    const Case cases[] = {
        {1, "1 ENEMY ESCAPED", "1 ВРАГ УШЁЛ"},      {2, "2 ENEMIES ESCAPED", "2 ВРАГА УШЛИ"},
        {5, "5 ENEMIES ESCAPED", "5 ВРАГОВ УШЛИ"},  {11, "11 ENEMIES ESCAPED", "11 ВРАГОВ УШЛИ"},
        {21, "21 ENEMIES ESCAPED", "21 ВРАГ УШЁЛ"}, {0, "0 ENEMIES ESCAPED", "0 ВРАГОВ УШЛИ"}};
    for (Language lang : {Language::English, Language::Russian}) {
        Localizer::SetLang(lang);
        for (const Case& c : cases)
            EXPECT_EQ(GameLanguage::CountText(c.count, "escaped", "{0} ENEMY ESCAPED", "{0} ENEMIES ESCAPED"),
                      lang == Language::English ? c.english : c.russian);
    }
}

TEST_F(GameLanguageTest, WithoutLanguageFilesTheGameReadsAsBefore) {
    engine::Resources::SetRoot(StateData());
    EXPECT_EQ(UIManager::LevelTitle(0), "LEVEL 01");
    EXPECT_EQ(GameLanguage::Shipped(), std::vector<Language>{});
    // With an empty list there is nothing to step to, and the language stays English.
    GameLanguage::SelectNext();
    EXPECT_EQ(Localizer::Language(), Language::English);
}

TEST_F(GameLanguageTest, ALanguageFileThatCannotBeUsedLeavesTheGameInEnglish) {
    engine::TemporaryDirectory assets;
    for (const char* name : {"English", "Russian"}) {
        std::filesystem::create_directories(assets / (std::string("Lang/") + name));
        std::FILE* file =
            std::fopen((assets / (std::string("Lang/") + name + "/" + name + ".xml")).c_str(), "w");
        ASSERT_NE(file, nullptr);
        // The Russian file is well-formed XML but defines the key level twice, which the
        // dictionary refuses; the English file is usable.
        std::fputs(name == std::string("English") ? "<r><s key=\"level\">LEVEL</s></r>"
                                                  : "<r><s key=\"level\">A</s><s key=\"level\">B</s></r>",
                   file);
        // Closing flushes the text to disk before the game reads the file.
        std::fclose(file);
    }
    engine::Resources::SetRoot(assets.path());
    // The stored name and the device both ask for Russian, so ending up in English can only come
    // from the unusable file.
    Store().SetString(Localizer::keyPref, "Russian");
    GameLanguage::Restore("ru");
    EXPECT_EQ(Localizer::Language(), Language::English);
    EXPECT_EQ(UIManager::LevelTitle(0), "LEVEL 01");
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "Language Russian cannot be used: Key level already exists in string "
                                     "dictionary!"));
}

} // namespace
} // namespace Orvanta::Kestrion
