// The spider's and the end screen's pictures: sizes OpenGL 1.1 takes, the
// see-through key only where it belongs, a bright backdrop.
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
        bool keyed;
        double low, high;  // mean brightness of the drawn pixels
    };
    const Case cases[] = {
        {"spider7.bmp", true, 0.02, 0.5},
        {"lightbgd.bmp", false, 0.2, 0.8},
        {"endscreen.bmp", false, 0.02, 0.4},
    };
    ASSERT_EQ(images.size(), 3u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(images.count(c.name));
        const RgbImage& image = images[c.name];
        for (int size : {image.width, image.height}) EXPECT_EQ(size & (size - 1), 0) << size;
        const Look look = look_at(image);
        if (c.keyed) {
            // Mostly see-through, with a spider in the middle.
            EXPECT_GT(look.keyed, image.width * image.height / 2);
            EXPECT_LT(look.keyed, image.width * image.height);
            const unsigned char* middle = &image.rgb[(static_cast<size_t>(image.height / 2 - 10) * image.width +
                                                      image.width / 2) * 3];
            EXPECT_FALSE(middle[0] == 255 && middle[1] == 0 && middle[2] == 255);
        } else {
            EXPECT_EQ(look.keyed, 0);
        }
        EXPECT_GT(look.mean, c.low);
        EXPECT_LT(look.mean, c.high);
    }
}

}  // namespace
