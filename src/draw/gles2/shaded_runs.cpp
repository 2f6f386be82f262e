/*
 * Draws one run of vertices at a time: it picks the program for the texture and fog stage, sets
 * its uniforms, copies the vertices into a shared buffer and draws from there. The program has to
 * be in use before set_uniforms, because uniform calls go to the current program. The buffer is
 * created at the first run and again after forget_shaded_runs.
 */
#include "draw/gles2/shaded_runs.h"

#include <cstddef>

static GLuint run_buffer = 0;

static void set_uniforms(const RunProgram* p, const Shading* s)
{
    es2.UniformMatrix4fv(p->model_view, 1, GL_FALSE, s->model_view);
    es2.UniformMatrix4fv(p->projection, 1, GL_FALSE, s->projection);
    if (s->texture != STAGE_UNTEXTURED) {
        es2.Uniform1i(p->picture, 0);
        es2.Uniform4fv(p->environment, 1, s->environment);
        es2.Uniform1f(p->texture_alpha, s->texture_alpha ? 1.0f : 0.0f);
    }
    if (s->fog != FOG_OFF) {
        const float range = s->fog_end - s->fog_start;
        es2.Uniform4fv(p->fog_colour, 1, s->fog_colour);
        // Start 10 and end 30 give 0.05. With both equal the factor is 0 instead of a division by
        // zero, which makes linear fog complete at any distance.
        es2.Uniform3f(p->fog, s->fog_density, s->fog_end, range != 0.0f ? 1.0f / range : 0.0f);
    }
}

static void point_attribute(RunAttribute attribute, int size, size_t offset)
{
    es2.EnableVertexAttribArray(attribute);
    // With a buffer bound, the pointer argument is read as a byte offset into it.
    es2.VertexAttribPointer(attribute, size, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                            reinterpret_cast<const void*>(offset));
}

void draw_shaded_run(GLenum mode, const DrawVertex* vertices, int count, const Shading* shading)
{
    if (count <= 0) return;
    const RunProgram* p = run_program(shading->texture, shading->fog);
    es2.UseProgram(p->program);
    set_uniforms(p, shading);
    if (!run_buffer) es2.GenBuffers(1, &run_buffer);
    es2.BindBuffer(GL_ARRAY_BUFFER, run_buffer);
    es2.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(DrawVertex) * static_cast<size_t>(count)),
                   vertices, GL_STREAM_DRAW);
    point_attribute(ATTRIBUTE_POSITION, 3, offsetof(DrawVertex, x));
    point_attribute(ATTRIBUTE_COLOUR, 4, offsetof(DrawVertex, r));
    point_attribute(ATTRIBUTE_UV, 2, offsetof(DrawVertex, u));
    es2.DrawArrays(mode, 0, count);
    es2.DisableVertexAttribArray(ATTRIBUTE_POSITION);
    es2.DisableVertexAttribArray(ATTRIBUTE_COLOUR);
    es2.DisableVertexAttribArray(ATTRIBUTE_UV);
    // Left bound, the buffer would turn later client-memory attribute pointers into offsets.
    es2.BindBuffer(GL_ARRAY_BUFFER, 0);
}

void forget_shaded_runs() { run_buffer = 0; }
