#include "director/exercises/pixel_classes.h"

#include <algorithm>

#include "core/state.h"
#include "render/scene.h"

namespace {

// The colours a picture of the scene is made of; fog mixes them with the
// background, and a pixel counts as the nearest.
std::vector<const float*> scene_colours()
{
    return {fog, grass, road, house_wall, house_roof, car_body, car_axle, car_wheel};
}

int colour_class(const unsigned char* pixel, const std::vector<const float*>& colours)
{
    int best = 0;
    double nearest = 1e9;
    for (std::size_t k = 0; k < colours.size(); ++k) {
        double d = 0;
        for (int c = 0; c < 3; ++c) {
            const double e = pixel[c] / 255.0 - colours[k][c];
            d += e * e;
        }
        if (d < nearest) {
            nearest = d;
            best = static_cast<int>(k);
        }
    }
    return best;
}

// The class of each colour met, remembered: a picture has few colours, in
// runs, and a colour's class is the same wherever it is.
class class_cache {
public:
    explicit class_cache(const std::vector<const float*>& colours) : colours_(colours), keys_(SIZE, EMPTY), classes_(SIZE) {}

    int of(const unsigned char* pixel)
    {
        const unsigned key = pixel[0] | pixel[1] << 8 | pixel[2] << 16;
        const unsigned slot = (key ^ key >> 11 ^ key >> 19) & (SIZE - 1);
        if (keys_[slot] != key) {
            keys_[slot] = key;
            classes_[slot] = static_cast<unsigned char>(colour_class(pixel, colours_));
        }
        return classes_[slot];
    }

private:
    static constexpr unsigned SIZE = 4096, EMPTY = ~0u;
    const std::vector<const float*>& colours_;
    std::vector<unsigned> keys_;
    std::vector<unsigned char> classes_;
};

} // namespace

std::vector<bool> picture_difference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    const std::vector<const float*> colours = scene_colours();
    const std::size_t n = std::min(a.size(), b.size()) / 3;
    std::vector<bool> difference(n, false);
    class_cache cache(colours);
    for (std::size_t k = 0; k < n; ++k) difference[k] = cache.of(&a[k * 3]) != cache.of(&b[k * 3]);
    return difference;
}

std::vector<unsigned char> difference_picture(const std::vector<bool>& difference, int width, int height)
{
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    for (std::size_t k = 0; k < difference.size() && k * 4 + 3 < rgba.size(); ++k) {
        if (!difference[k]) continue;
        rgba[k * 4] = 255;
        rgba[k * 4 + 2] = 255;
        rgba[k * 4 + 3] = 200;
    }
    return rgba;
}
