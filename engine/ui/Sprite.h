#pragma once
#include "engine/data/DataAsset.h"
#include "engine/math/Vector2.h"
#include <string>

namespace engine {

// An image to draw in the UI: a PNG file under the asset root. Resources::Load<Sprite>("Sprites/Aim")
// reads assets/Sprites/Aim.png (its size from the file's header; the pixels are the renderer's).
class Sprite : public DataAsset {
public:
    // The resource path of the image ("Sprites/Aim").
    std::string texture;
    // Size of the image in pixels.
    int width = 0;
    int height = 0;
    float pixelsPerUnit = 100;
    // The image's origin, as fractions of its size.
    Vector2 pivot{0.5f, 0.5f};

    Vector2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }

    void Describe(Fields& f) override;

    // Makes ".png" files loadable as sprites (called by RegisterUiTypes).
    static void RegisterLoader();
};

} // namespace engine
