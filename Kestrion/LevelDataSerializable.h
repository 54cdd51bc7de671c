#pragma once
#include <string>

namespace engine {
class Fields;
}

namespace Orvanta::Kestrion {

// A catalogue entry as plain data, for writing a catalogue out.
struct LevelDataSerializable {
    int Id = 0;
    int Sort = 0;
    int SeriesId = 0;
    std::string PrefabName;

    void Describe(engine::Fields& f);
};

} // namespace Orvanta::Kestrion
