/*
 * Draws the icon at each size, writes each as a PNG, and keeps the pictures to put them all into
 * one icon file at the end. The first failure ends the command, leaving the files already written.
 */
#include "datakit/icon/icon_command.h"

#include "datakit/files.h"
#include "datakit/icon/icon_drawing.h"
#include "datakit/icon/ico_writer.h"
#include "datakit/icon/png_writer.h"
#include "datakit/usage.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>

// DIR/karvel-SIZE.png for every size, and DIR/karvel.ico with all of them.
int command_icon(int count, char** arguments)
{
    if (count != 1) return datakit_usage_error(ICON_USAGE);
    const std::string dir = arguments[0];
    // An existing folder is fine, so the command can be repeated; its files are then overwritten.
    if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST)
        return datakit_failure("cannot make the folder " + dir + ": " + std::strerror(errno));
    std::vector<RgbaImage> pictures;
    for (int size : icon_sizes) {
        pictures.push_back(draw_icon(size));
        const std::string file = dir + "/karvel-" + std::to_string(size) + ".png";
        if (!write_file(file, encode_png(pictures.back()))) return datakit_failure("cannot write " + file);
    }
    if (!write_file(dir + "/karvel.ico", encode_ico(pictures))) return datakit_failure("cannot write " + dir + "/karvel.ico");
    return 0;
}
