// The spider's and the end screen's pictures: sizes OpenGL 1.1 takes, no
// see-through key (filtered, its magenta bleeds into the edges), a bright
// backdrop, and a spider picture whose border adds nothing when the part
// adds it over the backdrop, so the spinning quads' edges never show.
#include "datakit/bmp_writer.h"
#include "datakit/scenes/scenes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct Look {
    int keyed = 0;       // pixels of pure magenta
    double mean = 0.0;   // mean brightness of the others, 0 to 1
};

Look look_at(const RgbImage& image)
{
    Look look;
    double sum = 0.0;
    int others = 0;
    for (size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
        const unsigned char* p = &image.rgb[i];
        if (p[0] == 255 && p[1] == 0 && p[2] == 255) {
            ++look.keyed;
            continue;
        }
        sum += (p[0] + p[1] + p[2]) / (3.0 * 255.0);
        ++others;
    }
    look.mean = others ? sum / others : 0.0;
    return look;
}

TEST(SpiderAndEndscreenPictures, SizesKeyAndBrightness)
{
    AssetSet assets;
    make_spider_assets(&assets);
    make_endscreen_assets(&assets);
    std::map<std::string, RgbImage> images;
    for (const PackedFile& file : assets.packed) {
        std::string error;
        ASSERT_TRUE(decode_bmp(file.bytes, &images[file.name], &error)) << file.name << ": " << error;
    }
    struct Case {
        const char* name;
        double low, high;  // mean brightness
        bool black_border;
    };
    const Case cases[] = {
        {"spider7.bmp", 0.005, 0.5, true},
        {"lightbgd.bmp", 0.2, 0.8, false},
        {"endscreen.bmp", 0.02, 0.4, false},
    };
    ASSERT_EQ(images.size(), 3u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(images.count(c.name));
        const RgbImage& image = images[c.name];
        for (int size : {image.width, image.height}) EXPECT_EQ(size & (size - 1), 0) << size;
        const Look look = look_at(image);
        EXPECT_EQ(look.keyed, 0);
        EXPECT_GT(look.mean, c.low);
        EXPECT_LT(look.mean, c.high);
        if (!c.black_border) continue;
        int lit = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                if (x >= 2 && y >= 2 && x < image.width - 2 && y < image.height - 2) continue;
                const unsigned char* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
                lit += p[0] + p[1] + p[2] > 0;
            }
        EXPECT_EQ(lit, 0);
    }
}

}  // namespace
