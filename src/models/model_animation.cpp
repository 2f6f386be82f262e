#include "models/model.h"

void reset_model_animations() {}
