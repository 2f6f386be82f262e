/*
 * Refuses every picture: empties the image, fills in the reason and returns false.
 */
#include "platform/image_file.h"

bool platform_decode_image(const std::vector<unsigned char>&, DecodedImage* image, std::string* error)
{
    *image = DecodedImage{};
    *error = "the null platform decodes no pictures";
    return false;
}
