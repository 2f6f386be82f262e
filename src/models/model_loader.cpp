// load_model: the whole file is read and checked first, then decoded into
// the next slot of the model table.
#include "models/model_file.h"

#include "shell/log.h"
#include "textures/texture.h"

#include <cstdio>
#include <cstring>

namespace {

Model* next_slot(const char* name)
{
    if (std::strlen(name) >= MODEL_NAME_SIZE)
        fatal_errorf("Model name %s is longer than %d characters", name, MODEL_NAME_SIZE - 1);
    if (model_count >= model_capacity)
        fatal_errorf("Too many models: %s would be number %d, at most %d fit", name, model_count + 1, model_capacity);
    Model* model = &models[model_count];
    *model = {};
    std::memcpy(model->name, name, std::strlen(name) + 1);
    return model;
}

// The file name with everything from its last '.' on replaced by ".bmp".
void skin_name_of(const char* name, char* out, size_t capacity)
{
    const char* dot = std::strrchr(name, '.');
    int stem = static_cast<int>(dot ? static_cast<size_t>(dot - name) : std::strlen(name));
    std::snprintf(out, capacity, "%.*s.bmp", stem, name);
}

void read_texcoords(Model* model, const ModelFileBytes& bytes, const ModelFileLayout& at)
{
    const float width = static_cast<float>(at.skin_width);
    const float height = static_cast<float>(at.skin_height);
    for (int i = 0; i < model->header.num_verts; ++i) {
        Vertex* v = &model->vertices[i];
        init_vertex(v);
        const int64_t record = at.texcoords_at + int64_t{i} * 12;
        v->uv[0] = static_cast<float>(model_file_int(bytes, record + 4)) / width;
        v->uv[1] = 1.0f - static_cast<float>(model_file_int(bytes, record + 8)) / height;
    }
}

// The skin's texture id, -1 for a model without triangles (it needs none).
int load_skin(const Model* model)
{
    if (model->header.num_tris == 0) return -1;
    char skin[MODEL_NAME_SIZE + 8];
    skin_name_of(model->name, skin, sizeof skin);
    return find_texture(skin, true);
}

void read_triangles(Model* model, const ModelFileBytes& bytes, const ModelFileLayout& at, int texture)
{
    for (int t = 0; t < model->header.num_tris; ++t) {
        Face* face = &model->faces[t];
        init_face(face);
        const int64_t record = at.triangles_at + int64_t{t} * 16;
        for (int corner = 0; corner < 3; ++corner) face->v[corner] = model_file_int(bytes, record + 4 + 4 * corner);
        face->texture = texture;
        face->flags = 0;
        face->lit = 0;
    }
}

// Packed (b0, b1, b2) becomes (b1, b2, b0) scaled: the file's up axis is y.
// Each frame is then centred on x and z; y keeps its height.
void decode_frame(Model* model, const unsigned char* packed, vec3* out)
{
    const float* scale = model->header.scale;
    const int count = model->header.num_verts;
    double sum_x = 0.0, sum_z = 0.0;
    for (int i = 0; i < count; ++i) {
        const unsigned char* p = packed + 4 * i;
        out[i] = {p[1] * scale[1], p[2] * scale[2], p[0] * scale[0]};
        sum_x += out[i].x;
        sum_z += out[i].z;
    }
    const float mean_x = static_cast<float>(sum_x / count);
    const float mean_z = static_cast<float>(sum_z / count);
    for (int i = 0; i < count; ++i) {
        out[i].x -= mean_x;
        out[i].z -= mean_z;
    }
}

void read_frames(Model* model, const ModelFileBytes& bytes, const ModelFileLayout& at)
{
    const size_t count = static_cast<size_t>(model->header.num_verts);
    for (int f = 0; f < model->header.num_frames; ++f) {
        const int64_t frame = at.frames_at + int64_t{f} * at.frame_size;
        decode_frame(model, bytes.data() + frame + 28, model->frames + count * static_cast<size_t>(f));
    }
}

// The skin is loaded before the arrays are made, so that a missing or
// damaged skin leaves nothing allocated behind; its messages name the
// model as well.
int decode_model(Model* model, const char* name, const ModelFileBytes& bytes)
{
    if (bytes.size() < MODEL_HEADER_SIZE)
        fatal_errorf("Model %s is damaged: %zu bytes are too few for its header", name, bytes.size());
    model->header = decode_model_header(bytes);
    const ModelFileLayout at = check_model_file(name, model->header, bytes);
    const ModelFileHeader& h = model->header;
    const char* outer_file = set_file_being_read(name);
    const int skin = load_skin(model);
    set_file_being_read(outer_file);
    model->vertices = new Vertex[static_cast<size_t>(h.num_verts)];
    model->faces = new Face[static_cast<size_t>(h.num_tris)];
    model->frames = new vec3[static_cast<size_t>(h.num_frames) * static_cast<size_t>(h.num_verts)];
    read_texcoords(model, bytes, at);
    read_triangles(model, bytes, at, skin);
    read_frames(model, bytes, at);
    reset_model_animation(model);
    return model_count++;
}

} // namespace

int load_model(const char* name)
{
    Model* model = next_slot(name);
    return decode_model(model, name, read_model_file(name));
}

int load_model_bytes(const char* name, const void* bytes, size_t size)
{
    Model* model = next_slot(name);
    const unsigned char* first = static_cast<const unsigned char*>(bytes);
    return decode_model(model, name, ModelFileBytes(first, first + size));
}
