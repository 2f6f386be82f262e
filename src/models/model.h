// Animated characters (MDL models) shown by posing their frames into meshes.
#pragma once

// Every model animation starts over: called at every section step.
void reset_model_animations();
