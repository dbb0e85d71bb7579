#pragma once
// The task defaults and the built-in example task.
#include <cstdint>

// Sets the fields that a new task inherits from the task before (design
// code, method, soil improvement, load-area stiffness, level convention) to
// the values a file without them gets. Called once at program start, before
// the first init_task_defaults, so that the first example task calculates.
void init_kept_task_settings();

// The compression curves of layer k as layers of kinds 1 and 3 hold them:
// both branches the straight line from (0, 0) to (Es, 100); a branch of Es
// 0 holds no point.
void set_two_point_curves(std::int32_t k, float es_load, float es_unload);

// The constrained modulus of E and Poisson's ratio; kept where it has no
// value (a ratio of 0.5 or more).
float constrained_modulus_or(float e_modulus, float poisson, float kept);

// Gives layer k of kind 1 or 3 its two-point branches from its moduli (kind
// 3 through the constrained modulus; a branch keeps its stress where that
// has no value). Layers of kind 2 keep their entered points.
void establish_layer_curves(std::int32_t k);

// Mode 0 clears the task (before a task file is read); mode 1 also builds
// the example task. Both re-read the registry settings and reset the help
// and picture paths, the picture colours and the grid clipboard.
void init_task_defaults(std::int32_t& mode);

// The example task, then the colour scheme of the pictures from the
// registry value "Farben" (created with "1" when missing).
void reset_task_and_colour_scheme();
