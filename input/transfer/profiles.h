#pragma once
// The profile pages into the task data, their level tables mirrored into
// the overview of page "Listen", and the deletion of a profile.
#include <cstdint>

void read_profiles(std::int32_t& mode);
// The level table of profile p into the task data; mode 1 in an undo group
// of its own.
void sync_profile_levels(std::int32_t& p, std::int32_t& mode);
void delete_profile(std::int32_t& n);
