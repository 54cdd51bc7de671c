// Stored bytes of the saved record: the store's encrypted-value path (decrypt, keep aside what
// does not open) and the record's reader. Also checks that sealing the bytes opens to them again
// and that a record read back writes and reads the same.
#include "tests/fuzz/FuzzTarget.h"

#include "Kestrion/DataStorer.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceCipher.h"
#include "engine/storage/PreferenceStore.h"

#include <array>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::PreferenceStore* store = [] {
        engine::Log::SetConsoleEnabled(false);
        return new engine::PreferenceStore(""); // in memory: nothing touches the disk
    }();
    static engine::PreferenceCipher cipher("");
    const std::string_view text = fuzz::Text(data, size);

    store->SetString("dataStorer", text);
    const std::string plain = store->GetEncryptedString("dataStorer", "null");
    Orvanta::Kestrion::DataStorer record;
    std::string problem;
    for (std::string_view candidate : {std::string_view(plain), text})
        if (Orvanta::Kestrion::DataStorer::FromJson(candidate, record, problem)) {
            Orvanta::Kestrion::DataStorer again;
            if (!Orvanta::Kestrion::DataStorer::FromJson(record.ToJson(), again, problem) ||
                again.ToJson() != record.ToJson())
                std::abort();
        }

    std::array<unsigned char, 32> key{};
    engine::PreferenceCipher::ParseKey(text, key);
    std::string opened;
    if (cipher.Ready() &&
        (!cipher.Open("dataStorer", cipher.Seal("dataStorer", text), opened) || opened != text))
        std::abort();
    return 0;
}
