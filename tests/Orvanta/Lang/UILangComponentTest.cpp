/*
 * Checks that components bound to a language key put the translated text or sprite into the UI
 * element beside them, once at wake and again when the language changes. Objects come from Make,
 * except where the element is left out on purpose. The tests then switch the language through the
 * static Localizer and read the element back. A frame has to pass between wake and such a switch,
 * because the bindings follow the language only from their first frame.
 */
#include "LangTestSupport.h"
#include "Orvanta/Lang/UILangImage.h"
#include "Orvanta/Lang/UILangRichLabel.h"
#include "Orvanta/Lang/UILangText.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/Text.h"

namespace Orvanta::Lang::testing {
namespace {

// An inactive UI object with `Element` and `Binding`, the binding's key set, then switched on (wake).
template <class Element, class Binding>
std::pair<Element*, Binding*> Make(engine::testing::World& world, const char* name, std::string key) {
    engine::SceneObject* object = world.CreateObject(name, nullptr, true);
    // A component added to an active object wakes at once, which here would be before SetKey and
    // would report an empty key. The inactive object puts the wake off until both components and
    // the key are in place.
    object->SetActive(false);
    auto& element = object->AddComponent<Element>();
    auto& binding = object->AddComponent<Binding>();
    binding.SetKey(std::move(key));
    object->SetActive(true);
    return {&element, &binding};
}

TEST_F(LangTest, TextBindingsShowTheirKeyAtWakeAndFollowTheLanguageFromTheirFirstFrame) {
    auto [label, labelBinding] = Make<engine::RichLabel, UILangRichLabel>(world, "PlayLabel", "play");
    auto [text, textBinding] = Make<engine::Text, UILangText>(world, "PlayText", "play");
    EXPECT_EQ(label->text(), "PLAY");
    EXPECT_EQ(text->text(), "PLAY");

    // Without this frame the two bindings would not be following the language yet, and SetLang
    // would leave "PLAY" on both.
    world.Step();
    Localizer::SetLang(Language::Russian);
    EXPECT_EQ(label->text(), "ИГРАТЬ");
    EXPECT_EQ(text->text(), "ИГРАТЬ");

    // Destruction is completed by the next step, so the frame comes before the language change
    // that must no longer reach this binding.
    engine::Destroy(&labelBinding->sceneObject());
    world.Step();
    Localizer::SetLang(Language::German);
    EXPECT_EQ(text->text(), "SPIELEN");
    EXPECT_EQ(Localizer::OnChangedLanguage.Count(), 2u) << "the destroyed binding stopped listening";
}

TEST_F(LangTest, AnEmptyKeyIsReportedWithTheObjectsNameAndChangesNothing) {
    world.Log().Clear();
    auto [text, textBinding] = Make<engine::Text, UILangText>(world, "Title", "");
    Make<engine::RichLabel, UILangRichLabel>(world, "Tagline", "");
    Make<engine::Image, UILangImage>(world, "Flag", "");
    // Each binding warns at its own wake, so the expected order is the order in which the three
    // objects were made.
    const std::vector<std::string> expected = {
        "Key in the UILangText component on Title is null or empty",
        "Key in the UILangRichLabel component on Tagline is null or empty",
        "Key in the UILangImage component on Flag is null or empty",
    };
    std::vector<std::string> warnings;
    for (const engine::LogLine& line : world.Log().Lines())
        if (line.level == engine::LogLevel::Warning) warnings.push_back(line.text);
    EXPECT_EQ(warnings, expected);
    EXPECT_EQ(text->text(), "");
}

TEST_F(LangTest, AnImageBindingShowsTheLanguagesSpriteOrNone) {
    // German is set before the object exists, so the sprite checked below comes from the wake
    // alone, with no frame and no change event.
    Localizer::SetLang(Language::German);
    auto [image, binding] = Make<engine::Image, UILangImage>(world, "Flag", "flag");
    ASSERT_NE(image->sprite(), nullptr);
    world.Step();
    Localizer::SetLang(Language::Russian);
    // A language that lacks the sprite clears the image instead of leaving the German flag on it.
    EXPECT_EQ(image->sprite(), nullptr);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "Sprite flag not found in Russian language"));
}

TEST_F(LangTest, ABindingWithoutItsElementSaysSoAndDoesNothing) {
    // This object is active, so AddComponent wakes the binding immediately and the error can be
    // checked before a frame is stepped.
    engine::SceneObject* object = world.CreateObject("Lonely", nullptr, true);
    object->AddComponent<UILangText>();
    EXPECT_TRUE(
        world.Log().Contains(engine::LogLevel::Error, "UILangText on Lonely: the object has no element"));
    world.Step();
    EXPECT_NO_FATAL_FAILURE(Localizer::SetLang(Language::Russian));
}

} // namespace
} // namespace Orvanta::Lang::testing
