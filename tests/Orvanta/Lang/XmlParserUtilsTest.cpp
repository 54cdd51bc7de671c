/*
 * Checks two XML helpers: one opens a reader on a resource or on a file, the other reads a float
 * attribute. A reader stands before the first node, so the tests call Read once before they look
 * at a name or attribute. Failure shows in results, not exceptions: a missing resource gives a
 * reader with nothing to read, and a bad number gives false and the value -1.
 */
#include "Orvanta/Lang/XmlParserUtils.h"
#include "LangTestSupport.h"
#include <clocale>
#include <cstdio>

namespace Orvanta::Lang::testing {
namespace {

using engine::XmlNodeType;

TEST_F(LangTest, CreateReaderOpensAResourceOrAFileAndNeverFails) {
    engine::XmlReader resource = XmlParserUtils::CreateReader("Lang/Russian/Russian", false);
    ASSERT_TRUE(resource.Read());
    EXPECT_EQ(resource.Name(), "strings");

    engine::TemporaryDirectory dir;
    const std::string path = dir / "outside.xml";
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("<a key=\"x\"/>", file);
    std::fclose(file);
    // The flag picks the source: true takes a file path, while false above takes a resource path
    // written without an extension.
    engine::XmlReader external = XmlParserUtils::CreateReader(path, true);
    ASSERT_TRUE(external.Read());
    EXPECT_EQ(external.GetAttribute("key"), "x");

    // The log is emptied so that the count of one line below covers the missing resource alone.
    world.Log().Clear();
    engine::XmlReader missing = XmlParserUtils::CreateReader("Lang/Spanish/Spanish", false);
    EXPECT_FALSE(missing.Read()) << "the walk ends at once";
    ASSERT_EQ(world.Log().Lines().size(), 1u);
    EXPECT_EQ(world.Log().Lines()[0].text, "Can't load local resource from Lang/Spanish/Spanish");
}

TEST_F(LangTest, TryGetFloatValueReadsDotDecimalsWhateverTheLocale) {
    engine::XmlReader reader = engine::XmlReader::FromText(
        "<e half=\"1.5\" neg=\"-2\" spaced=\" 3.25 \" plus=\"+4e1\" comma=\"1,5\" word=\"abc\" empty=\"\" "
        "fine=\"0.1\"/>");
    ASSERT_TRUE(reader.Read());
    struct Case {
        const char* attribute;
        bool found;
        float value;
    };
    // Spaces around a number and a leading plus are accepted, and "+4e1" is 4 × 10 = 40. "1,5" is
    // refused as a whole, not read as 1 up to the comma.
    const Case cases[] = {{"half", true, 1.5f}, {"neg", true, -2},    {"spaced", true, 3.25f},
                          {"plus", true, 40},   {"fine", true, 0.1f}, {"comma", false, -1},
                          {"word", false, -1},  {"empty", false, -1}, {"missing", false, -1}};
    // A comma locale, where one is installed, must not change what "1.5" means.
    for (const char* locale : {"C", "de_DE.UTF-8", "ru_RU.UTF-8"}) {
        // setlocale returns null for a locale that is not installed, and that round is skipped;
        // "C" exists everywhere, so the table runs at least once.
        if (!std::setlocale(LC_NUMERIC, locale)) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + c.attribute);
            // 123 is in no row of the table, so a call that left the value untouched would fail
            // the check, also on the refused inputs.
            float value = 123;
            EXPECT_EQ(XmlParserUtils::TryGetFloatValue(reader, c.attribute, value), c.found);
            EXPECT_EQ(value, c.value);
        }
    }
    // The locale belongs to the whole process, so it is put back for the tests that run later.
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace
} // namespace Orvanta::Lang::testing
