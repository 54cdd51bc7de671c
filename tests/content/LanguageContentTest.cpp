#include "app/GameTypes.h"

#include "Orvanta/Lang/LanguageXmlReader.h"
#include "Orvanta/Lang/Localizer.h"
#include "Orvanta/Lang/UILangComponent.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Utf8.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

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
        for (const auto& entry : fs::directory_iterator(fs::path(KESTRION_ASSETS_DIR) / "Lang")) {
            const std::string name = entry.path().filename().string();
            std::optional<Language> lang = Orvanta::Lang::LanguageNamed(name);
            ASSERT_TRUE(lang.has_value()) << "assets/Lang/" << name << " is not named after a language";
            std::optional<LanguageTable> table =
                LanguageXmlReader::Read(Orvanta::Lang::Localizer::rootPath, *lang);
            ASSERT_TRUE(table.has_value()) << name;
            tables.emplace(name, std::move(*table));
        }
    }
    void TearDown() override { engine::Resources::UnloadAll(); }

    const LanguageTable& English() const { return tables.at("English"); }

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
    ASSERT_TRUE(tables.contains("English"));
    ASSERT_TRUE(tables.contains("Russian"));
    EXPECT_GE(tables.size(), 4u) << "English and at least three more";
    for (const auto& [name, table] : tables) {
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
    for (bool bold : {false, true}) {
        const engine::Font* font = engine::Font::Get(engine::Font::defaultPath, bold);
        ASSERT_NE(font, nullptr);
        for (const auto& [name, table] : tables)
            for (const auto& [key, text] : table)
                for (std::size_t at = 0; at < text.size();) {
                    const char32_t c = engine::NextCodepoint(text, at);
                    EXPECT_TRUE(font->CanDraw(c)) << name << ": " << key << ": U+" << std::hex
                                                  << static_cast<unsigned>(c) << (bold ? " (bold)" : "");
                }
    }
}

TEST_F(LanguageContentTest, EveryKeyTheScreensBindIsInEnglish) {
    for (const char* path : {"Prefabs/UI/GameUI"}) {
        engine::SceneObject* root = engine::Resources::LoadTemplate(path);
        ASSERT_NE(root, nullptr) << path;
        for (auto* binding : root->GetComponentsInChildren<Orvanta::Lang::UILangComponent>(true))
            EXPECT_TRUE(English().contains(binding->Key()))
                << path << ": " << binding->sceneObject().name() << " binds '" << binding->Key() << "'";
    }
}

} // namespace
