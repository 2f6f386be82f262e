/*
 * Owns the table of loaded models: the loader fills the slots in order, and the first model_count
 * of them own their arrays. Creating a table frees the old one, which ends the use of earlier
 * indices.
 */
#include "models/model.h"

#include <strings.h>

Model* models = nullptr;
int model_count = 0;
int model_capacity = 0;

void create_model_table(int capacity)
{
    free_model_table();
    // One slot is allocated even for capacity 0, while model_capacity stays 0 and the loader
    // refuses the first model.
    models = new Model[capacity > 0 ? capacity : 1]();
    model_capacity = capacity > 0 ? capacity : 0;
}

void free_model_table()
{
    for (int i = 0; i < model_count; ++i) {
        delete[] models[i].frames;
        delete[] models[i].vertices;
        delete[] models[i].faces;
    }
    delete[] models;
    models = nullptr;
    model_count = 0;
    model_capacity = 0;
}

int find_model(const char* name)
{
    for (int i = 0; i < model_count; ++i)
        if (strcasecmp(models[i].name, name) == 0) return i;
    return -1;
}
