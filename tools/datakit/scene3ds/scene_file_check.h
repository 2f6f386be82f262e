// A first look at a file that should be a 3DS scene, before the demo's
// reader walks it: the reader takes any bytes and finds nothing in them.
#pragma once

#include <string>
#include <vector>

// "" when the bytes start with a main chunk that fits in them, else why
// they are no 3DS file.
std::string why_not_3ds(const std::vector<unsigned char>& bytes);
