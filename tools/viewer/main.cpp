// karvel-view: plays a 3DS scene file the way the demo draws it, or renders
// one moment of it into a picture file; or the same for one of the demo's
// models.
#include "archive/archive.h"
#include "models/model.h"
#include "platform/gl_window.h"
#include "platform/message_box.h"
#include "shell/log.h"
#include "viewer/model_scene.h"
#include "viewer/model_window.h"
#include "viewer/viewer_maps.h"
#include "viewer/viewer_options.h"
#include "viewer/viewer_scene.h"
#include "viewer/viewer_window.h"

#include <sys/stat.h>

// Like every program of the project, the viewer never replaces a file.
static void check_out_free(const char* out)
{
    // lstat does not follow links, so a symbolic link counts as existing even when its target is
    // gone. A null name, when no file is to be written, passes.
    struct stat status;
    if (out && lstat(out, &status) == 0) fatal_errorf("karvel-view: %s exists already; it is never replaced", out);
}

static void view_scene(const ViewerOptions* options)
{
    check_viewer_scene_file(options->scene_file);
    open_viewer_window(options);
    // The maps go first because the load with MAPS_AS_TEXTURES looks them up in the texture table.
    // If a name does not fit the table, the scene is loaded with MAPS_BY_NAME instead.
    const ViewerMaps maps = load_viewer_maps(options->scene_file);
    SceneStorage storage;
    load_viewer_scene(&storage, options->scene_file, options->length,
                      maps.usable ? MAPS_AS_TEXTURES : MAPS_BY_NAME);
    // Needs the loaded faces, whose texture ids it compares with the lists in maps.
    settle_viewer_maps(&storage.scene, maps);
    fit_viewer_scene(&storage, options->orbit);
    prepare_viewer_scene(&storage, options->zmax);
    data_unmount();
    if (options->shot) write_viewer_shot(&storage.scene, options->shot_time, options->out);
    else play_viewer_window(&storage.scene, options->length);
    free_light_list(&storage.scene);
}

static void view_model(const ViewerOptions* options)
{
    check_model_file(options->model);
    open_viewer_window(options);
    data_unmount();
    // Searches the models already in memory, so the archive may be closed by now.
    const int model = find_viewer_model(options->model);
    int first = options->first_frame, last = options->last_frame;
    // A negative first frame means no --frames was given: a model of 198 frames then plays 0 to
    // 197.
    if (first < 0) first = 0, last = models[model].header.num_frames - 1;
    check_model_frames(model, first, last);
    // The sheet frames are all checked before one is drawn, so a bad number ends the program
    // early.
    for (int i = 0; i < options->sheet_count; ++i)
        check_model_frames(model, options->sheet_frames[i], options->sheet_frames[i]);
    ModelScene model_scene;
    build_model_scene(&model_scene, model,
                      static_cast<float>(options->width) / static_cast<float>(options->height));
    if (options->sheet_count > 0)
        write_model_sheet(&model_scene, options->sheet_frames, options->sheet_count, options->out);
    else
        play_model_window(&model_scene, first, last, options->rate);
    // Releases the list that build_model_scene had built.
    free_light_list(&model_scene.scene);
}

int main(int argc, char** argv)
{
    platform_console_boxes(true);
    ViewerOptions options;
    read_viewer_options(argc - 1, argv + 1, &options);
    check_out_free(options.out);
    data_mount("Data");
    if (options.model) view_model(&options);
    else view_scene(&options);
    platform_close_window();
    return 0;
}
