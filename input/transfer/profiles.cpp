#include "input/transfer/profiles.h"

void read_profiles(std::int32_t&) {}
void sync_profile_levels(std::int32_t&, std::int32_t&) {}
void delete_profile(std::int32_t&) {}
