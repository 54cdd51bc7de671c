/*
 * Both overloads forward to ColorAlpha, and the argument's type picks the float or the 8-bit path;
 * a plain int is ambiguous.
 */
#include "Orvanta/Tools/ImageExt.h"
#include "Orvanta/Tools/ColorAlpha.h"
#include "engine/ui/Image.h"

namespace Orvanta::Tools {

void ImageExt::SetAlpha(engine::Image& image, float alpha) {
    ColorAlpha::Set(image, alpha);
}

void ImageExt::SetAlpha(engine::Image& image, std::uint8_t alpha) {
    ColorAlpha::Set(image, alpha);
}

} // namespace Orvanta::Tools
