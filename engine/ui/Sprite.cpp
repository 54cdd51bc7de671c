/*
 * Describes sprite fields and registers a loader that makes a Sprite from a ".png" file. The
 * loader reads the image's size but decodes no pixels; it stores the resource path as the texture.
 */
#include "engine/ui/Sprite.h"
#include "engine/data/Fields.h"
#include "engine/data/Resources.h"
#include <memory>
#include <stb_image.h>

namespace engine {

void Sprite::Describe(Fields& f) {
    f("texture", texture);
    f("width", width);
    f("height", height);
    f("pixelsPerUnit", pixelsPerUnit);
    f("pivot", pivot);
}

void Sprite::RegisterLoader() {
    static bool registered = false;
    if (registered) return;
    // Set before registering, so the loader is added once per process.
    registered = true;
    Resources::RegisterLoader(
        ".png", typeid(Sprite),
        [](const std::string& file, std::string_view path, DataErrors& errors) -> std::unique_ptr<Object> {
            int width = 0;
            int height = 0;
            int channels = 0;
            if (!stbi_info(file.c_str(), &width, &height, &channels) || width <= 0 || height <= 0) {
                const char* reason = stbi_failure_reason();
                errors.push_back(
                    {std::string(path) + ".png", "",
                     std::string("not a readable image (") + (reason ? reason : "unknown format") + ")"});
                // The problem goes into `errors`, and the null result means no sprite was made.
                return nullptr;
            }
            auto sprite = std::make_unique<Sprite>();
            // "ui/star" gives the name "star". Without a slash, npos + 1 wraps to 0 and the whole
            // path is the name.
            sprite->SetName(std::string(path.substr(path.find_last_of('/') + 1)));
            sprite->SetAssetPath(std::string(path));
            sprite->texture = std::string(path);
            sprite->width = width;
            sprite->height = height;
            return sprite;
        });
}

} // namespace engine
