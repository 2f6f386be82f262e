// karvel-view: plays a 3DS scene file the way the demo draws it, or renders
// one moment of it into a picture file.
#include "archive/archive.h"
#include "platform/gl_window.h"
#include "platform/message_box.h"
#include "viewer/viewer_options.h"
#include "viewer/viewer_scene.h"
#include "viewer/viewer_window.h"

int main(int argc, char** argv)
{
    platform_console_boxes(true);
    ViewerOptions options;
    read_viewer_options(argc - 1, argv + 1, &options);
    data_mount("Data");
    scene_file_size(options.scene_file);
    open_viewer_window(&options);
    SceneStorage storage;
    load_viewer_scene(&storage, options.scene_file, options.length);
    prepare_viewer_scene(&storage, options.zmax);
    data_unmount();
    if (options.shot) write_viewer_shot(&storage.scene, options.shot_time, options.out);
    else play_viewer_window(&storage.scene, options.length);
    platform_close_window();
    return 0;
}
