#pragma once
// The profile pages into the task data, their level tables mirrored into
// the overview of page "Listen", and the deletion of a profile.
#include <cstdint>

void read_profiles(std::int32_t& mode);
// The level table of profile p into the task data; mode 1 in an undo group
// of its own.
void sync_profile_levels(std::int32_t& p, std::int32_t& mode);
// A level the program set in profile p (row of its level table): shown on
// the profile page and in the overview of page "Listen", both recorded, so
// that an undo takes it back with the change that caused it.
void show_profile_level_recorded(std::int32_t p, std::int32_t row, float depth);
void delete_profile(std::int32_t& n);
// After an undo of a layer's insertion or deletion: the layer levels that
// no cell shows (below the last layer, or of a slot beyond the profiles)
// hold what the insertion or deletion moved there; they become 0, as in a
// cleared task.
void clear_unshown_layer_levels();
// Profile `from` into slot `to`: name, page title, position and the levels
// of the layers in use, in the data and the page (recorded).
void copy_profile_slot(std::int32_t from, std::int32_t to);
// The triangle table shows the mesh; rows beyond it are emptied (recorded)
// and hold no triangle in the task.
void show_mesh();
