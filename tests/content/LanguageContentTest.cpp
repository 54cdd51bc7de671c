/*
 * Holds the shipped language files against each other, against the bundled fonts and against the
 * templates and scenes that use their keys. The fixture reads each folder of assets/Lang into a
 * table, and English is the reference the other tables and the bindings are compared with. The
 * earlier tests only read authored data. The last one plays the game scene and presses the
 * language button, with a temporary preference store and resets of the static app and localizer
 * state around it.
 */
#include "app/GameTypes.h"

#include "Kestrion/App.h"
#include "Kestrion/GameLanguage.h"
#include "Kestrion/UILanguageButton.h"
#include "Orvanta/Lang/LanguageXmlReader.h"
#include "Orvanta/Lang/Localizer.h"
#include "Orvanta/Lang/UILangComponent.h"
#include "Orvanta/Lang/UILangRichLabel.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Utf8.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/TemporaryDirectory.h"
#include "engine/testing/World.h"
#include "engine/ui/RichLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;
using Orvanta::Lang::Language;
using Orvanta::Lang::LanguageTable;
using Orvanta::Lang::LanguageXmlReader;

// Every shipped language file (a folder of assets/Lang named after a language), loaded.
class LanguageContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::GameTypes::Register();
        engine::Resources::SetRoot(KESTRION_ASSETS_DIR);
        // Not recursive: each direct entry of the folder, a plain file included, has to carry a
        // language's name. A failed ASSERT here makes the test framework skip the test body, while
        // TearDown still runs.
        for (const auto& entry : fs::directory_iterator(fs::path(KESTRION_ASSETS_DIR) / "Lang")) {
            const std::string name = entry.path().filename().string();
            std::optional<Language> lang = Orvanta::Lang::LanguageNamed(name);
            ASSERT_TRUE(lang.has_value()) << "assets/Lang/" << name << " is not named after a language";
            std::optional<LanguageTable> table =
                LanguageXmlReader::Read(Orvanta::Lang::Localizer::rootPath, *lang);
            ASSERT_TRUE(table.has_value()) << name;
            // The key is the folder name. The button test finds its table through LanguageName(),
            // so the two spellings have to agree.
            tables.emplace(name, std::move(*table));
        }
    }
    void TearDown() override { engine::Resources::UnloadAll(); }

    // at() throws when there is no English table, which fails the calling test instead of
    // comparing with an empty one.
    const LanguageTable& English() const { return tables.at("English"); }

    // Comma-separated, in the set's sorted order: {"b", "a"} gives "a, b".
    static std::string Join(const std::set<std::string>& keys) {
        std::string text;
        for (const std::string& key : keys)
            text += (text.empty() ? "" : ", ") + key;
        return text;
    }

    engine::testing::World world;
    std::map<std::string, LanguageTable> tables;
};

TEST_F(LanguageContentTest, EveryShippedLanguageHasExactlyTheKeysOfEnglish) {
    // These come first as fatal checks because English() is used for every comparison below.
    ASSERT_TRUE(tables.contains("English"));
    ASSERT_TRUE(tables.contains("Russian"));
    EXPECT_GE(tables.size(), 4u) << "English and at least three more";
    for (const auto& [name, table] : tables) {
        // Keys are compared in both directions, so a forgotten key and a misspelt one are reported
        // by name; a misspelling shows up as one missing and one extra. English against itself
        // passes trivially, but its texts still go through the check for empty ones.
        std::set<std::string> missing, extra;
        for (const auto& [key, text] : English())
            if (!table.contains(key)) missing.insert(key);
        for (const auto& [key, text] : table)
            if (!English().contains(key)) extra.insert(key);
        EXPECT_TRUE(missing.empty()) << name << " lacks " << Join(missing);
        EXPECT_TRUE(extra.empty()) << name << " has keys English lacks: " << Join(extra);
        for (const auto& [key, text] : table)
            EXPECT_FALSE(text.empty()) << name << ": " << key << " is empty";
    }
    EXPECT_FALSE(world.Log().Contains(engine::LogLevel::Error, "")) << "errors were logged";
}

TEST_F(LanguageContentTest, TheBundledFontsDrawEveryCharacterOfEveryLanguage) {
    // Each weight is asked on its own, as a glyph in the regular font says nothing about the bold
    // one.
    for (bool bold : {false, true}) {
        const engine::Font* font = engine::Font::Get(engine::Font::defaultPath, bold);
        ASSERT_NE(font, nullptr);
        for (const auto& [name, table] : tables)
            for (const auto& [key, text] : table)
                for (std::size_t at = 0; at < text.size();) {
                    // NextCodepoint moves `at` past the bytes it read, which is why the loop
                    // header has no increment. A Cyrillic letter takes two bytes in UTF-8 but one
                    // pass here.
                    const char32_t c = engine::NextCodepoint(text, at);
                    // The cast makes the stream print a number rather than a character, in hex:
                    // the Cyrillic capital П shows as U+41f.
                    EXPECT_TRUE(font->CanDraw(c)) << name << ": " << key << ": U+" << std::hex
                                                  << static_cast<unsigned>(c) << (bold ? " (bold)" : "");
                }
    }
}

TEST_F(LanguageContentTest, EveryKeyTheScreensAndScenesBindIsInEnglish) {
    auto check = [&](const std::string& file, const engine::SceneObject& root) {
        for (auto* binding : root.GetComponentsInChildren<Orvanta::Lang::UILangComponent>(true))
            EXPECT_TRUE(English().contains(binding->Key()))
                << file << ": " << binding->sceneObject().name() << " binds '" << binding->Key() << "'";
    };
    engine::SceneObject* screens = engine::Resources::LoadTemplate("Prefabs/UI/GameUI");
    ASSERT_NE(screens, nullptr);
    check("Prefabs/UI/GameUI", *screens);
    // This is a fixed list, so a new scene has to be added by hand, unlike in the next test, which
    // walks the Scenes folder.
    for (const char* scene : {"Scenes/Airplanes", "Scenes/Ships", "Scenes/Helicopters"})
        for (const auto& root : engine::Resources::LoadObjects(scene))
            check(scene, *root);
}

// Letters on screen come from the language files: no label of a template or scene is authored with
// any (digits and signs that code overwrites are fine).
TEST_F(LanguageContentTest, NoTemplateOrSceneAuthorsALabelsWords) {
    auto check = [](const std::string& file, const engine::SceneObject& root) {
        for (auto* label : root.GetComponentsInChildren<engine::RichLabel>(true)) {
            const std::string& text = label->text();
            const bool letters = std::any_of(text.begin(), text.end(), [](char c) {
                // The cast is needed because isalpha is undefined for negative char values. Every
                // byte of a non-ASCII UTF-8 character is 0x80 or above, so Cyrillic counts as
                // letters, and so does a sign such as ×. "12/30" passes.
                return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
            });
            EXPECT_FALSE(letters) << file << ": " << label->sceneObject().name() << " says '" << text
                                  << "'; bind it to a language key";
        }
    };
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(KESTRION_ASSETS_DIR) / "Prefabs")) {
        if (entry.path().extension() != ".json") continue;
        const std::string path =
            fs::relative(entry.path(), KESTRION_ASSETS_DIR).replace_extension().generic_string();
        // A path that gives no template is passed over; this test judges labels, not loading.
        if (engine::SceneObject* root = engine::Resources::LoadTemplate(path)) check(path, *root);
    }
    for (const auto& entry : fs::directory_iterator(fs::path(KESTRION_ASSETS_DIR) / "Scenes")) {
        // stem() drops the folder and the extension, so Ships.json becomes Scenes/Ships.
        const std::string path = "Scenes/" + entry.path().stem().string();
        for (const auto& root : engine::Resources::LoadObjects(path))
            check(path, *root);
    }
}

// The shipped game scene: pressing the settings' language button switches every text of the screens at
// once, hidden screens included, and the choice is what the next start restores.
TEST_F(LanguageContentTest, TheLanguageButtonSwitchesEveryScreenAtOnceAndTheNextStartKeepsIt) {
    // Declared first so that it is destroyed last, after the store is closed at the end. The store
    // is pointed at the empty directory before Restore, which would otherwise find an earlier
    // choice.
    engine::TemporaryDirectory data;
    engine::PreferenceStore::SetDefaultDataDirectory(data.path());
    Orvanta::Kestrion::App::ResetForTests();
    Orvanta::Lang::Localizer::ResetForTests();
    Orvanta::Kestrion::GameLanguage::Restore("en_US");
    ASSERT_TRUE(world.LoadScene(Orvanta::Kestrion::App::GetSceneName()));
    world.Step(2);
    engine::SceneObject* ui = engine::Engine::Get().ActiveScene().Find("UI");
    ASSERT_NE(ui, nullptr);
    // Wake every screen once, as showing them would.
    for (const auto& canvas : ui->children())
        canvas->SetActive(true);
    // A frame for the newly active screens to run in before their labels are read.
    world.Step();
    auto shown = [&](const std::string& path) {
        return engine::Engine::Get()
            .ActiveScene()
            .Find("UI/" + path)
            ->GetComponent<engine::RichLabel>()
            ->text();
    };
    const std::string play = "MainMenuCanvas/Root/MainMenuView/PlayButton/Face/Label";
    const std::string retry = "LevelFailedCanvas/Root/LevelFailedView/Panel/RetryButton/Face/Label";
    // With nothing stored, "en_US" gives English, which is the starting point the cycle below
    // counts from.
    EXPECT_EQ(shown(play), "PLAY");
    EXPECT_EQ(shown(retry), "RETRY");

    auto* button = ui->GetComponentInChildren<Orvanta::Kestrion::UILanguageButton>(true);
    ASSERT_NE(button, nullptr) << "the settings carry the language button";
    const std::vector<Language> shipped = Orvanta::Kestrion::GameLanguage::Shipped();
    EXPECT_EQ(shipped, (std::vector<Language>{Language::English, Language::Russian, Language::German,
                                              Language::Spanish}))
        << "the README's order";
    // Counting starts at 1 because the current language is index 0. With four languages the
    // presses lead to 1, 2, 3 and, as 4 % 4 is 0, back to English.
    for (std::size_t press = 1; press <= shipped.size(); ++press) {
        button->ClickLanguageButtonHandler();
        const Language now = shipped[press % shipped.size()];
        // No frame is stepped between the press and these checks, so the switch has to reach every
        // label within the click itself, the failed screen's included.
        EXPECT_EQ(Orvanta::Lang::Localizer::Language(), now);
        const LanguageTable& table = tables.at(std::string(Orvanta::Lang::LanguageName(now)));
        EXPECT_EQ(shown(play), table.at("menu.play"));
        EXPECT_EQ(shown(retry), table.at("failed.retry"));
        EXPECT_EQ(shown("SettingsCanvas/Root/SettingsView/Content/LanguageButton/Face/Label"),
                  table.at("language.name"));
    }
    // One more press leaves Russian. Had the test stopped at English, restoring with "en_US" would
    // give the same answer whether or not the choice was stored.
    button->ClickLanguageButtonHandler();
    EXPECT_EQ(engine::PreferenceStore::Default().GetString(Orvanta::Lang::Localizer::keyPref),
              Orvanta::Lang::LanguageName(shipped[1 % shipped.size()]));
    // The reset drops the language held in memory, so what Restore gives next can come only from
    // the preference store.
    Orvanta::Lang::Localizer::ResetForTests();
    Orvanta::Kestrion::GameLanguage::Restore("en_US");
    EXPECT_EQ(Orvanta::Lang::Localizer::Language(), shipped[1 % shipped.size()]) << "the next start";
    EXPECT_FALSE(world.Log().Contains(engine::LogLevel::Warning, "is null or empty"));

    // The static state and the open store would otherwise carry over into the next test, and the
    // store has to be closed before `data` removes its directory.
    Orvanta::Lang::Localizer::ResetForTests();
    Orvanta::Kestrion::App::ResetForTests();
    engine::PreferenceStore::CloseDefault();
}

} // namespace
