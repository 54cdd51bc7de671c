#pragma once
#include "engine/data/DataAsset.h"
#include "engine/data/Fields.h"
#include <string>

namespace engine {

// The contents of a text resource (.xml, .txt or .json), loaded by Resources::LoadText.
class TextAsset : public DataAsset {
public:
    std::string text;

    void Describe(Fields& f) override { f("text", text); }
};

} // namespace engine
