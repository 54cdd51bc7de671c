// Language file bytes through the language reader, as the localizer reads a file.
#include "tests/fuzz/FuzzTarget.h"

#include "Orvanta/Lang/LanguageXmlReader.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    try {
        Orvanta::Lang::LanguageXmlReader::ReadText(std::string(fuzz::Text(data, size)), "Lang/Fuzz/Fuzz.xml");
    } catch (const Orvanta::Lang::DuplicateKeyError&) {
        // The reader's documented answer to a key written twice.
    }
    return 0;
}
