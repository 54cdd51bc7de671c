// Draws the game's UI sprites and writes them as PNG files (assets/Sprites by default):
//
//     build/release/tools/sprite_generator [output-folder]
//
// Every shape is a signed distance function sampled 4 × 4 times per pixel, so edges are smooth at any
// size. White shapes are tinted by the Image that shows them; icons keep their own colours.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Rgba {
    float r, g, b, a;
};

constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kOutline{0.08f, 0.09f, 0.12f, 0.85f};

// Distance from (x, y) to a shape, negative inside; coordinates in pixels from the image centre,
// y up.
using Shape = std::function<float(float x, float y)>;

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

Shape Circle(float radius, float cx = 0, float cy = 0) {
    return [=](float x, float y) { return Length(x - cx, y - cy) - radius; };
}

Shape Ring(float radius, float thickness) {
    return [=](float x, float y) { return std::fabs(Length(x, y) - radius) - thickness * 0.5f; };
}

Shape RoundedBox(float halfWidth, float halfHeight, float radius, float cx = 0, float cy = 0) {
    return [=](float x, float y) {
        float qx = std::fabs(x - cx) - halfWidth + radius;
        float qy = std::fabs(y - cy) - halfHeight + radius;
        float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

// A segment from a to b, `width` thick with round caps.
Shape Segment(float ax, float ay, float bx, float by, float width) {
    return [=](float x, float y) {
        float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return Length(px - dx * t, py - dy * t) - width * 0.5f;
    };
}

// A convex polygon, its points counter-clockwise.
Shape Polygon(std::vector<std::pair<float, float>> points) {
    return [points](float x, float y) {
        float best = 1e9f;
        bool inside = true;
        for (std::size_t i = 0; i < points.size(); ++i) {
            auto [ax, ay] = points[i];
            auto [bx, by] = points[(i + 1) % points.size()];
            float ex = bx - ax, ey = by - ay;
            float px = x - ax, py = y - ay;
            float t = std::clamp((px * ex + py * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            best = std::min(best, Length(px - ex * t, py - ey * t));
            if (ex * py - ey * px < 0) inside = false;
        }
        return inside ? -best : best;
    };
}

// A piece of a ring about (cx, 0), `thickness` thick, within `halfAngle` radians either side of +x.
Shape Arc(float radius, float thickness, float halfAngle, float cx) {
    return [=](float x, float y) {
        const float ring = std::fabs(Length(x - cx, y) - radius) - thickness * 0.5f;
        const float wedge = std::fabs(std::atan2(y, x - cx)) - halfAngle;
        return std::max(ring, wedge * radius);
    };
}

// `s` turned by `radians` counter-clockwise.
Shape Rotated(Shape s, float radians) {
    const float c = std::cos(radians), n = std::sin(radians);
    return [=](float x, float y) { return s(x * c + y * n, -x * n + y * c); };
}

Shape Union(Shape a, Shape b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

// The shape made `by` pixels thicker all round (an outline drawn under it).
Shape Grow(Shape shape, float by) {
    return [=](float x, float y) { return shape(x, y) - by; };
}

Shape Subtract(Shape a, Shape b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

// A picture: layers drawn in order, each a shape in one colour (or a colour that varies over it).
struct Layer {
    Shape shape;
    std::function<Rgba(float x, float y)> color;
};

Layer Solid(Shape shape, Rgba color) {
    return {std::move(shape), [color](float, float) { return color; }};
}

class Canvas {
public:
    Canvas(int width, int height) : width(width), height(height), pixels(width * height, Rgba{0, 0, 0, 0}) {}

    void Draw(const Layer& layer) {
        constexpr int kSamples = 4;
        for (int py = 0; py < height; ++py)
            for (int px = 0; px < width; ++px) {
                float coverage = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx) {
                        float x = px + (sx + 0.5f) / kSamples - width * 0.5f;
                        float y = height * 0.5f - (py + (sy + 0.5f) / kSamples);
                        if (layer.shape(x, y) <= 0) coverage += 1.0f / (kSamples * kSamples);
                    }
                if (coverage <= 0) continue;
                Rgba c = layer.color(px + 0.5f - width * 0.5f, height * 0.5f - py - 0.5f);
                Blend(pixels[py * width + px], c, c.a * coverage);
            }
    }

    // A soft radial glow: alpha falls from the centre to `radius`.
    void Glow(float radius) {
        for (int py = 0; py < height; ++py)
            for (int px = 0; px < width; ++px) {
                float d = Length(px + 0.5f - width * 0.5f, py + 0.5f - height * 0.5f) / radius;
                float a = std::clamp(1 - d, 0.0f, 1.0f);
                Blend(pixels[py * width + px], kWhite, a * a);
            }
    }

    bool Write(const std::filesystem::path& file) const {
        std::vector<std::uint8_t> bytes(pixels.size() * 4);
        auto toByte = [](float v) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const Rgba& p = pixels[i];
            bytes[i * 4 + 0] = toByte(p.r);
            bytes[i * 4 + 1] = toByte(p.g);
            bytes[i * 4 + 2] = toByte(p.b);
            bytes[i * 4 + 3] = toByte(p.a);
        }
        return stbi_write_png(file.string().c_str(), width, height, 4, bytes.data(), width * 4) != 0;
    }

private:
    // Straight-alpha "over" blending.
    static void Blend(Rgba& dst, Rgba src, float alpha) {
        float outA = alpha + dst.a * (1 - alpha);
        if (outA <= 0) return;
        dst.r = (src.r * alpha + dst.r * dst.a * (1 - alpha)) / outA;
        dst.g = (src.g * alpha + dst.g * dst.a * (1 - alpha)) / outA;
        dst.b = (src.b * alpha + dst.b * dst.a * (1 - alpha)) / outA;
        dst.a = outA;
    }

    int width, height;
    std::vector<Rgba> pixels;
};

struct Sprite {
    const char* name;
    int width, height;
    std::function<void(Canvas&)> draw;
};

Rgba VerticalGradient(float y, float halfHeight, Rgba top, Rgba bottom) {
    float t = std::clamp(0.5f + y / (2 * halfHeight), 0.0f, 1.0f);
    return {bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
            bottom.b + (top.b - bottom.b) * t, bottom.a + (top.a - bottom.a) * t};
}

std::vector<Sprite> Sprites() {
    return {
        // The aim marker: a ring with four ticks and a dot, tinted red on a target; a dark outline keeps
        // it readable on pale sky (the tint leaves the outline dark).
        {"Aim", 128, 128,
         [](Canvas& c) {
             const Shape marker = Union(Union(Ring(40, 10), Circle(7)),
                                        Union(Union(Segment(0, 30, 0, 58, 9), Segment(0, -30, 0, -58, 9)),
                                              Union(Segment(30, 0, 58, 0, 9), Segment(-30, 0, -58, 0, 9))));
             c.Draw(Solid(Grow(marker, 3.5f), kOutline));
             c.Draw(Solid(marker, kWhite));
         }},
        // The next deadline's group on screen: four outlined corner brackets.
        {"Target", 128, 128,
         [](Canvas& c) {
             Shape corners = Union(Union(Segment(-56, 56, -30, 56, 8), Segment(-56, 56, -56, 30, 8)),
                                   Union(Segment(56, 56, 30, 56, 8), Segment(56, 56, 56, 30, 8)));
             corners =
                 Union(corners, Union(Union(Segment(-56, -56, -30, -56, 8), Segment(-56, -56, -56, -30, 8)),
                                      Union(Segment(56, -56, 30, -56, 8), Segment(56, -56, 56, -30, 8))));
             c.Draw(Solid(Grow(corners, 3), kOutline));
             c.Draw(Solid(corners, kWhite));
         }},
        // An outlined arrow pointing up (rotated toward an off-screen group), and the pause button's bars.
        {"Arrow", 64, 64,
         [](Canvas& c) {
             const Shape arrow = Polygon({{-22, -18}, {22, -18}, {0, 24}});
             c.Draw(Solid(Grow(arrow, 3), kOutline));
             c.Draw(Solid(arrow, kWhite));
         }},
        {"Pause", 96, 96,
         [](Canvas& c) {
             c.Draw(Solid(Union(RoundedBox(9, 28, 5, -16, 0), RoundedBox(9, 28, 5, 16, 0)), kWhite));
         }},
        // Buttons and bars: white pills, tinted by their images.
        {"Button", 320, 112, [](Canvas& c) { c.Draw(Solid(RoundedBox(158, 54, 54), kWhite)); }},
        {"Panel", 256, 256, [](Canvas& c) { c.Draw(Solid(RoundedBox(126, 126, 36), kWhite)); }},
        {"Bar", 256, 32, [](Canvas& c) { c.Draw(Solid(RoundedBox(127, 15, 15), kWhite)); }},
        {"Circle", 128, 128, [](Canvas& c) { c.Draw(Solid(Circle(62), kWhite)); }},
        {"Glow", 64, 64, [](Canvas& c) { c.Glow(32); }},
        {"Play", 96, 96,
         [](Canvas& c) {
             c.Draw(Solid(Polygon({{-26, -34}, {38, 0}, {-26, 34}}), kWhite));
         }},
        {"Close", 64, 64,
         [](Canvas& c) {
             c.Draw(Solid(Union(Segment(-18, -18, 18, 18, 9), Segment(-18, 18, 18, -18, 9)), kWhite));
         }},
        // The coin: gold with a darker rim and a raised centre.
        {"Coin", 64, 64,
         [](Canvas& c) {
             c.Draw(Solid(Circle(30), {0.80f, 0.52f, 0.08f, 1}));
             c.Draw({Circle(25), [](float, float y) {
                         return VerticalGradient(y, 25, {1.0f, 0.90f, 0.35f, 1}, {0.96f, 0.66f, 0.12f, 1});
                     }});
             c.Draw(Solid(RoundedBox(5, 14, 4), {0.86f, 0.56f, 0.08f, 1}));
         }},
        // The rocket button's icon: body, nose, fins and flame, pointing up and to the right.
        {"Rocket", 96, 96,
         [](Canvas& c) {
             auto rotate = [](Shape s) {
                 constexpr float k = 0.70710678f;
                 return Shape([s](float x, float y) { return s(x * k - y * k, x * k + y * k); });
             };
             c.Draw(Solid(rotate(Polygon({{-10, -22}, {0, -44}, {10, -22}})), {1.0f, 0.62f, 0.10f, 1}));
             c.Draw(Solid(rotate(Union(Polygon({{-12, -20}, {-12, 0}, {-24, -30}}),
                                       Polygon({{12, -20}, {24, -30}, {12, 0}}))),
                          {0.85f, 0.15f, 0.15f, 1}));
             c.Draw(Solid(rotate(RoundedBox(11, 26, 8, 0, 4)), {0.95f, 0.95f, 0.97f, 1}));
             c.Draw(Solid(rotate(Polygon({{-11, 24}, {11, 24}, {0, 44}})), {0.85f, 0.15f, 0.15f, 1}));
             c.Draw(Solid(rotate(Circle(5, 0, 10)), {0.25f, 0.55f, 0.90f, 1}));
         }},
        // Shop icons: a bolt for the rate of fire, a heart for health.
        {"Bolt", 64, 64,
         [](Canvas& c) {
             c.Draw(Solid(Union(Polygon({{-16, -2}, {6, -2}, {16, 30}, {-2, 30}}),
                                Polygon({{-8, 4}, {2, -32}, {14, 4}})),
                          {1.0f, 0.84f, 0.20f, 1}));
         }},
        {"Heart", 64, 64,
         [](Canvas& c) {
             Shape lobes = Union(Circle(13, -11, 8), Circle(13, 11, 8));
             c.Draw(Solid(Union(lobes, Polygon({{-23, 2}, {0, -26}, {23, 2}, {0, 12}})),
                          {0.92f, 0.22f, 0.30f, 1}));
         }},
        // The settings button's gear: eight teeth round a ring with a hole.
        {"Gear", 96, 96,
         [](Canvas& c) {
             Shape gear = Circle(27);
             for (int i = 0; i < 4; ++i)
                 gear = Union(gear, Rotated(RoundedBox(8, 40, 3), 3.14159265f * i / 4));
             c.Draw(Solid(Subtract(gear, Circle(13)), kWhite));
         }},
        // The sound button's icons: a speaker with waves, and one struck through.
        {"SoundOn", 96, 96,
         [](Canvas& c) {
             c.Draw(Solid(
                 Union(RoundedBox(9, 12, 3, -26, 0), Polygon({{-20, -12}, {0, -30}, {0, 30}, {-20, 12}})),
                 kWhite));
             c.Draw(Solid(Union(Arc(14, 7, 0.8f, 4), Arc(28, 7, 0.8f, 4)), kWhite));
         }},
        {"SoundOff", 96, 96,
         [](Canvas& c) {
             c.Draw(Solid(
                 Union(RoundedBox(9, 12, 3, -26, 0), Polygon({{-20, -12}, {0, -30}, {0, 30}, {-20, 12}})),
                 kWhite));
             c.Draw(Solid(Union(Segment(12, -14, 36, 14, 8), Segment(12, 14, 36, -14, 8)), kWhite));
         }},
        // The enemies' health bar frame: a dark outline around a clear middle.
        {"BarFrame", 256, 40,
         [](Canvas& c) {
             c.Draw(Solid(Subtract(RoundedBox(127, 19, 19), RoundedBox(121, 13, 13)), kWhite));
         }},
    };
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder = argc > 1 ? argv[1] : KESTRION_SPRITES_DIR;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "sprite_generator: cannot create %s: %s\n", folder.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    for (const Sprite& sprite : Sprites()) {
        Canvas canvas(sprite.width, sprite.height);
        sprite.draw(canvas);
        std::filesystem::path file = folder / (std::string(sprite.name) + ".png");
        if (!canvas.Write(file)) {
            std::fprintf(stderr, "sprite_generator: cannot write %s\n", file.string().c_str());
            return 1;
        }
        std::printf("%s (%d x %d)\n", file.string().c_str(), sprite.width, sprite.height);
    }
    return 0;
}
