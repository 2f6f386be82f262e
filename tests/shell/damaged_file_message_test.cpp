// What a refused scene or model file says: the file, the kind of thing that
// is wrong and its name, with the bytes of a damaged name given as \xNN.
// One small damaged file per message.
#include "animation/spline.h"
#include "archive/archive.h"
#include "datakit/scene3ds/scene3ds.h"
#include "datakit/scene3ds/shapes.h"
#include "support/damaged_messages.h"
#include "support/mdl_files.h"
#include "support/scene_files.h"
#include "support/throwing_readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A floor under a material, a keyframer node for it and a camera.
Scene3ds room()
{
    Scene3ds scene;
    scene.materials.push_back(material("Stone", 0.5f, 0.5f, 0.5f));
    Mesh3ds floor = box_mesh("Floor", {4, 4, 1});
    // Painted while still a local mesh, before it is handed to the scene; the damage functions
    // later reach it as meshes[0].
    paint(&floor, "Stone");
    add_mesh(&scene, floor, {0, 0, 0});
    add_camera(&scene, "Camera01", {0, -5, 1}, {0, 0, 1}, 60);
    return scene;
}

Bytes damaged_room(const std::function<void(Scene3ds*)>& damage)
{
    Scene3ds scene = room();
    // The damage is done to the scene before it is written, so the file is encoded in the usual
    // way and only its content is wrong.
    damage(&scene);
    return write_3ds(scene);
}

// The room with its frame range starting at 5.
Bytes frames_from_five()
{
    Bytes file = write_3ds(room());
    // The chunk as the intact room holds it, frames 0 to 100, serves as the pattern to search for.
    Bytes frames = chunk(CHUNK_FRAMES, {u32({0, 100})});
    auto at = std::search(file.begin(), file.end(), frames.begin(), frames.end());
    // A chunk starts with a 2-byte id and a 4-byte length, so byte 6 is the low byte of the first
    // frame number. If the pattern is not found the file stays intact, and its case fails for want
    // of the expected message.
    if (at != file.end()) at[6] = 5;
    return file;
}

Bytes model_with(const std::function<void(Bytes*)>& damage)
{
    // Four vertices and three frames. A frame takes 28 + 4 * 4 = 44 bytes and a triangle 16, and
    // the table below counts its offsets back from the end of the file with these sizes; changing
    // the fixture means changing them too.
    MdlFixture m = numbered_mdl(4, 3);
    m.skin_width = m.skin_height = 4;
    Bytes file = encode_mdl_fixture(m);
    // Unlike a scene, a model is damaged after encoding, so that its header and its body can
    // disagree.
    damage(&file);
    return file;
}

// SCENE_PLAYED: the loaded meshes and the camera posed at time 0.
enum Reader { SCENE, SCENE_MAPS, SCENE_MESH_LOOKUP, SCENE_PLAYED, MODEL };

// The file name is used twice: the bytes are written and read under it, and the message must name
// it. Every text in says must occur in the message.
struct Case {
    const char* what;
    Reader reader;
    const char* file;
    Bytes bytes;
    std::vector<std::string> says;  // the kind of thing and what is wrong with it
};

// Puts a damaged file on disk, reads it the way its case asks for and hands back the text of the
// refusal. The temporary directory comes from the base class and is shared by the whole table, in
// which many cases use the same file name.
struct DamagedFileMessages : ThrowingReaders {
    static void read(const Case& c)
    {
        if (c.reader == MODEL) {
            load_model_bytes(c.file, c.bytes.data(), c.bytes.size());
            return;
        }
        const MapLoading maps = c.reader == SCENE_MAPS ? MAPS_AS_TEXTURES : MAPS_BY_NAME;
        SceneStorage storage;
        // With the 20 given here a key on frame 5 lies at 5 / 20 = 0.25 s, the time in the single
        // key's message.
        load_into_storage(&storage, c.file, 20.0f, roomy_capacity(), false, maps);
        // The file of 4 bytes gets through loading as a scene without meshes; only this lookup
        // refuses it.
        if (c.reader == SCENE_MESH_LOOKUP) find_mesh(&storage.scene, "screen");
        // The other scene cases must have been refused by now; returning from here counts as not
        // refused.
        if (c.reader != SCENE_PLAYED) return;
        // Time 0 lies before the first key of the damaged tracks, and that is what gets refused.
        // In the camera's case the floor's keys are intact, so the loop finishes and the camera is
        // reached.
        for (int m = 0; m < storage.counts.mesh_count; ++m)
            animate_mesh(&storage.scene, &storage.meshes[static_cast<size_t>(m)], storage.vertices.data(), 0.0f,
                         storage.scene.fps);
        evaluate_camera(&storage.camera, &storage.scene, 0.0f);
    }

    std::string refusal_of(const Case& c)
    {
        dir.write(c.file, c.bytes);
        // Only a runtime_error counts as a refusal; an exception of another type leaves this
        // function and fails the test.
        try {
            read(c);
        } catch (const std::runtime_error& refusal) {
            // Done on both ways out, because the next case may write a file of the same name.
            data_close_all();
            return refusal.what();
        }
        data_close_all();
        // Contains none of the texts the cases look for, so a file that was accepted fails its
        // case and shows up in the output.
        return "(not refused)";
    }
};

TEST_F(DamagedFileMessages, NameTheFileAndTheKindOfThingThatIsWrong)
{
    // For the bad triangle the offset goes back over three frames and two triangles to triangle 0,
    // then 8 bytes on, past its first int and first vertex, to its second vertex. Going back two
    // frames finds the type of frame 1, counted from 0. The ghost model is undamaged; only its
    // name differs, and the skin is looked for under that name.
    const Case cases[] = {
        {"face material not defined", SCENE, "rooms.3ds",
         damaged_room([](Scene3ds* s) { s->materials[0].name = "NoSuchStone"; }),
         {"the mesh \"Floor\" uses the material \"Stone\", which the file does not define"}},
        {"face material with unprintable bytes", SCENE, "rooms.3ds",
         damaged_room([](Scene3ds* s) { std::fill(s->meshes[0].face_materials.begin(),
                                                  s->meshes[0].face_materials.end(), "Wal\x01\xfe"); }),
         {"the material \"Wal\\x01\\xfe\""}},
        {"node names a renamed mesh", SCENE, "rooms.3ds", damaged_room([](Scene3ds* s) { s->meshes[0].name = "Flor"; }),
         {"Mesh Floor not found!", "keyframer node"}},
        {"node name differs in letter case", SCENE, "rooms.3ds",
         damaged_room([](Scene3ds* s) { s->nodes[0].name = "FLOOR"; }), {"Mesh FLOOR not found!", "letter case"}},
        {"camera renamed to a model's path", SCENE, "rooms.3ds",
         damaged_room([](Scene3ds* s) { s->camera_nodes[0].name = "quakecam"; }),
         {"No Quake model animations allocated!", "camera \"QuakeCam\""}},
        {"frames start at 5", SCENE, "rooms.3ds", frames_from_five(),
         {"3DS scenes must start at frame 0! Its frames start at 5"}},
        {"a single key after frame 0", SCENE, "rooms.3ds",
         damaged_room([](Scene3ds* s) { s->nodes[0].positions[0].frame = 5; s->nodes[0].rotations.clear();
                                        // With the other two tracks emptied, the late position key
                                        // is the only key the node has.
                                        s->nodes[0].scales.clear(); }),
         {"The keys of the mesh \"Floor\" start at 0.25 s, after 0 s"}},
        {"a mesh's keys from frame 5 on", SCENE_PLAYED, "rooms.3ds",
         damaged_room([](Scene3ds* s) { s->nodes[0].positions = {vector_key(5, {0, 0, 0}), vector_key(50, {1, 0, 0})};
                                        // Two keys make a track that is refused only when posed,
                                        // unlike the single key above, which loading refuses.
                                        s->nodes[0].rotations.clear(); s->nodes[0].scales.clear(); }),
         {"The keys of the mesh \"Floor\" start at 1 s, after 0 s"}},
        {"the camera's keys from frame 5 on", SCENE_PLAYED, "rooms.3ds",
         damaged_room([](Scene3ds* s) { CameraNode3ds& c = s->camera_nodes[0];
                                        // All four tracks move to frame 5, so none of them has a
                                        // key at time 0.
                                        c.positions[0].frame = c.targets[0].frame = c.fovs[0].frame = 5;
                                        c.rolls[0].frame = 5; }),
         {"The keys of the camera start at 1 s, after 0 s"}},
        {"too many materials", SCENE, "rooms.3ds",
         damaged_room([](Scene3ds* s) { s->materials.resize(101, s->materials[0]); }),
         {"Too many materials in this scene"}},
        {"map file that is not there", SCENE_MAPS, "rooms.3ds",
         damaged_room([](Scene3ds* s) { s->materials[0].map = "wal\x02.bmp"; }),
         {"Texture wal\\x02.bmp not found"}},
        {"mesh a part looks up, file cut to 4 bytes", SCENE_MESH_LOOKUP, "sofa.3ds", Bytes{0x4d, 0x4d, 0x30, 0},
         {"has no mesh named \"screen\" (it has 0 meshes)"}},
        {"skin width one less", MODEL, "walker.mdl",
         model_with([](Bytes* f) { mdl_poke_int(f, MDL_AT_SKIN_WIDTH, 3); }),
         {"Model walker.mdl is damaged: its header's sizes", "come to", "the file has"}},
        {"model cut short", MODEL, "walker.mdl", model_with([](Bytes* f) { f->pop_back(); }),
         {"Model walker.mdl is damaged: its frames do not fit"}},
        {"triangle with a vertex it lacks", MODEL, "walker.mdl",
         model_with([](Bytes* f) { mdl_poke_int(f, f->size() - 3 * (28 + 16) - 2 * 16 + 8, 9); }),
         {"Model walker.mdl is damaged: triangle 0 uses vertex 9 of 4"}},
        {"frame of a type that is neither single nor group", MODEL, "walker.mdl",
         model_with([](Bytes* f) { mdl_poke_int(f, f->size() - 2 * (28 + 16), 7); }),
         {"Model walker.mdl is damaged: frame 1 has the type 7"}},
        {"model whose skin is not there", MODEL, "ghost.mdl", model_with([](Bytes*) {}),
         {"Texture ghost.bmp not found"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = refusal_of(c);
        expect_names_the_file(message, c.file);
        for (const std::string& words : c.says) EXPECT_NE(message.find(words), std::string::npos) << message;
    }
}

} // namespace
