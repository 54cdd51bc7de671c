/*
 * Checks the static Localizer: loading on first use, switching languages, looking up texts and
 * sprites, and the mapping of device languages. A successful SetLang changes the language,
 * replaces the table, stores the language name and then notifies the handlers, in that order. A
 * recorder that reads everything back from inside the notification makes the order visible. The
 * state is shared by the whole process, so the LangTest fixture resets it around a test.
 */
#include "LangTestSupport.h"
#include "Orvanta/Lang/LanguageXmlReader.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/ui/Sprite.h"
#include <vector>

namespace Orvanta::Lang::testing {
namespace {

// Records what the localizer and the store hold when OnChangedLanguage reaches it.
struct ChangeRecorder {
    // The argument is what the event carried; the other members are read back at that moment, so a
    // notification sent too early would show old values.
    struct Seen {
        Language argument;
        Language current;
        std::string stored;
        std::string play;
    };
    std::vector<Seen> seen;

    void OnChanged(engine::Object* sender, const LanguageEventArgs& e) {
        EXPECT_EQ(sender, nullptr);
        // The text is copied into a string, so the record stays as it was when a later SetLang
        // replaces the table.
        seen.push_back({e.Lang(), Localizer::Language(),
                        engine::PreferenceStore::Default().GetString(Localizer::keyPref),
                        std::string(Localizer::GetText("play"))});
    }
};

TEST_F(LangTest, TheFirstUseLoadsEnglishAndStoresIt) {
    // Reading the store does not touch the Localizer, so nothing has been loaded or written yet.
    EXPECT_EQ(StoredLanguage(), "(none)");
    EXPECT_EQ(Localizer::GetText("play"), "PLAY");
    EXPECT_EQ(Localizer::Language(), Language::English);
    EXPECT_EQ(StoredLanguage(), "English");
    EXPECT_EQ(Localizer::OnChangedLanguage.Count(), 1u) << "the do-nothing handler";
}

TEST_F(LangTest, SetLangLoadsStoresThenNotifies) {
    ChangeRecorder recorder;
    // Makes the first use happen before the recorder is added, so loading English cannot appear
    // among its records.
    Localizer::GetText("play");
    Localizer::OnChangedLanguage.Add<&ChangeRecorder::OnChanged>(&recorder);

    Localizer::SetLang(Language::Russian);
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].argument, Language::Russian);
    EXPECT_EQ(recorder.seen[0].current, Language::Russian);
    EXPECT_EQ(recorder.seen[0].stored, "Russian");
    EXPECT_EQ(recorder.seen[0].play, "ИГРАТЬ");
    {
        engine::PreferenceStore::CloseDefault(); // flushed: another opening of the store sees it
        EXPECT_EQ(StoredLanguage(), "Russian");
    }

    // A missing file: the error line, no strings (keys come back), but stored and notified all the same.
    Localizer::SetLang(Language::Spanish);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "File not found at path Lang/Spanish/Spanish"));
    ASSERT_EQ(recorder.seen.size(), 2u);
    EXPECT_EQ(recorder.seen[1].stored, "Spanish");
    EXPECT_EQ(recorder.seen[1].play, "play");

    // A damaged file takes the same path, naming the file.
    Localizer::SetLang(Language::Italian);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "Lang/Italian/Italian.xml: line 2"));
    EXPECT_EQ(recorder.seen.size(), 3u);
    EXPECT_EQ(Localizer::GetText("play"), "play");
    // The recorder is a local object while the event is static, so it must be removed before it
    // goes out of scope.
    Localizer::OnChangedLanguage.Remove<&ChangeRecorder::OnChanged>(&recorder);
}

TEST_F(LangTest, ADuplicateKeyChangesTheLanguageButKeepsTheTableAndTellsNoOne) {
    ChangeRecorder recorder;
    Localizer::SetLang(Language::German);
    Localizer::OnChangedLanguage.Add<&ChangeRecorder::OnChanged>(&recorder);

    EXPECT_THROW(Localizer::SetLang(Language::Turkish), DuplicateKeyError);
    // The exception comes from loading the table, after the language was changed but before the
    // table was replaced, the name stored and the handlers called. Callers who catch it are left
    // with Turkish as the language and German texts.
    EXPECT_EQ(Localizer::Language(), Language::Turkish);
    EXPECT_EQ(Localizer::GetText("play"), "SPIELEN");
    EXPECT_EQ(StoredLanguage(), "German");
    EXPECT_TRUE(recorder.seen.empty());
    Localizer::OnChangedLanguage.Remove<&ChangeRecorder::OnChanged>(&recorder);
}

TEST_F(LangTest, GetTextReplacesTheEscapesOncePerPassAndAnswersMissingKeysWithThemselves) {
    EXPECT_EQ(Localizer::GetText("bold"), "<b>Hi</b>");
    // With this order a stored "&amp;lt;" becomes "&lt;" and stops there; the reverse order would
    // turn it into "<".
    EXPECT_EQ(Localizer::GetText("escapedOnce"), "&lt;") << "\"&lt;\" is replaced before \"&amp;\"";
    EXPECT_EQ(Localizer::GetText("less"), "x<y");
    world.Log().Clear();
    EXPECT_EQ(Localizer::GetText("no such key"), "no such key");
    EXPECT_EQ(Localizer::GetText("no such key", "FALLBACK"), "FALLBACK");
    EXPECT_EQ(Localizer::GetText("play", "FALLBACK"), "PLAY");
    // A missing key is an ordinary answer and logs nothing, unlike a missing sprite, which gives a
    // warning.
    EXPECT_TRUE(world.Log().Lines().empty());
}

TEST_F(LangTest, GetTextOfAnExistingOrMissingKeyAllocatesNothing) {
    // Loads the table before counting starts, since the first use does allocate.
    Localizer::GetText("play");
    // Returning this key as a new string would need heap memory and be counted, so the answer for
    // a missing key has to refer to the caller's text.
    const std::string key = "a key long enough to live outside any small-string buffer";
    engine::testing::AllocationCounter::Start();
    std::size_t total = 0;
    for (int i = 0; i < 100; ++i)
        total += Localizer::GetText("bold").size() + Localizer::GetText(key).size();
    engine::testing::AllocationCounter::Stop();
    EXPECT_EQ(engine::testing::AllocationCounter::Count(), 0);
    // "<b>Hi</b>" has 9 characters, so a round adds 9 plus the length of the key. The sum shows
    // that the lookups gave the right texts while being counted.
    EXPECT_EQ(total, 100 * (9 + key.size()));
}

TEST_F(LangTest, SpritesComeFromTheCurrentLanguageOnly) {
    // The German sprite is fetched first, so the lookup after the switch also shows that one
    // loaded earlier is not handed out for another language.
    Localizer::SetLang(Language::German);
    engine::Sprite* flag = Localizer::GetSprite("flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(engine::Resources::PathOf(*flag), "Lang/German/flag");

    world.Log().Clear();
    Localizer::SetLang(Language::Russian);
    EXPECT_EQ(Localizer::GetSprite("flag"), nullptr) << "German's flag is not Russian's";
    // Exactly one line, so the switch to Russian itself logged nothing.
    ASSERT_EQ(world.Log().Lines().size(), 1u);
    EXPECT_EQ(world.Log().Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(world.Log().Lines()[0].text, "Sprite flag not found in Russian language");
}

TEST_F(LangTest, TheDeviceLanguageMapsToEnglishOrRussian) {
    struct Case {
        const char* device;
        Language expected;
    };
    // The part before "_" or "-" has to be the whole code, in either case: "RU-ru" is Russian, but
    // "rus" is not. Other codes, "C" and an empty name fall back to English.
    for (const Case& c : {Case{"en", Language::English}, Case{"en_GB.UTF-8", Language::English},
                          Case{"ru", Language::Russian}, Case{"ru_RU.UTF-8", Language::Russian},
                          Case{"RU-ru", Language::Russian}, Case{"de_DE", Language::English},
                          Case{"pt_BR", Language::English}, Case{"", Language::English},
                          Case{"C", Language::English}, Case{"rus", Language::English}})
        EXPECT_EQ(Localizer::ConvertSystemLanguage(c.device), c.expected) << c.device;
}

TEST_F(LangTest, LanguageNamesRoundTrip) {
    for (Language lang : kLanguages)
        EXPECT_EQ(LanguageNamed(LanguageName(lang)), lang);
    // Names are matched with their exact case. An unknown value has an empty name, and an empty
    // name gives no language, so a bad value does not come back as a real one.
    EXPECT_EQ(LanguageNamed("russian"), std::nullopt);
    EXPECT_EQ(LanguageNamed(""), std::nullopt);
    EXPECT_EQ(LanguageName(static_cast<Language>(99)), "");
}

} // namespace
} // namespace Orvanta::Lang::testing
