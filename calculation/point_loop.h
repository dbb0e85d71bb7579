#pragma once
// The loop over the calculation points of a run, and the soil column below
// a point: ground surface, layer boundaries, water levels, depth points and
// overburden stress.
#include <cstdint>

#include "calculation/groundwater.h"
#include "task/task_data/limits.h"

// Levels of the layer boundaries at a point: [0] the ground surface, [j]
// the bottom of layer j (depths, m downward).
using BoundaryLevels = Table<float, depth_row_slots>;

// For one load step, the areas nested in an area that is unloaded in the
// step (or, without an encloser, unloaded themselves) count as unimproved:
// no fill, no columns. Rectangular areas 1..rect_last and every circle are
// switched: the point loop switches the input areas, the analysis at the
// area centres the strips as well. The task's values are put back when the
// switch ends, on every way out.
class EnclosedAreaSwitch {
 public:
  EnclosedAreaSwitch(std::int32_t step, std::int32_t rect_last);
  ~EnclosedAreaSwitch();
  EnclosedAreaSwitch(const EnclosedAreaSwitch&) = delete;
  EnclosedAreaSwitch& operator=(const EnclosedAreaSwitch&) = delete;

 private:
  struct RectSaved {
    std::int32_t fill_present, improved;
    float columns;
  };
  struct CircSaved {
    std::int32_t fill_present, improved, columns;
  };
  std::int32_t rects_;
  std::int32_t circles_;
  Table<RectSaved, rect_slots> rect_{};
  Table<CircSaved, circ_slots> circ_{};
};

// The number of worker threads that calculate the points of a run: the
// environment variable KOLVANE_CALC_THREADS when it holds a whole number
// of at least 1, else the processor's cores; at most 64.
inline constexpr std::int32_t max_calculation_threads = 64;
std::int32_t calculation_threads();

// Reads the points back from the points work file and, for each, builds
// its soil column and has every load step's stresses, settlements and
// results worked out. The points are calculated on worker threads, at most
// a few per thread ahead; this thread commits them in the order of the
// file: it writes their results, shows their messages and raises their
// fatal errors, so the files and the messages are those of a calculation
// on one thread. Polls the cancel button's callback before each point.
// Afterwards error_state is 1000 after a cancel, above 0 after an error;
// the two work files stay open on those ways out.
void calculate_points(std::int32_t cancel_callback);

// Zeroes the point's profiles (all but the overburden tables), the layer
// indices, the caller's levels and water levels and the counters of the
// characteristic points.
void clear_point_profiles(BoundaryLevels& levels, GroundwaterPair& gw);

// Zeroes the tables of the previous point and reads the next point record.
// False when the file holds no further record in its format.
bool read_calculation_point(float& x, float& y, std::int32_t& k, std::int32_t& kc,
                            std::int32_t& kind);

// The depth points below (x, y): one per strip width from the ground
// surface, pulled up to every break passed on the way (the area level, the
// two water levels, column top and bottom of the column area and the
// bottom of its fill when it has one, the layer boundaries), down to the
// bottom of the last layer. A profile needing more than 100 depth points,
// or an area level above the ground surface, is an error.
void build_depth_points(float x, float y, const BoundaryLevels& levels, const GroundwaterPair& gw,
                        std::int32_t k, std::int32_t kc);

// Effective overburden in the middle of each slice (buoyant below the water
// level before the steps), as start, total, largest and overburden stress
// of every set.
void compute_geostatic_stress(const GroundwaterPair& gw);
