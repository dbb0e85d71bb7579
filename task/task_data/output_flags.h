#pragma once
// Elements of output_flags (1 on, 2 off) that choose the report's content.
// Flags 20 and 24..40 have no meaning and are carried through the file.
#include <cstdint>

inline constexpr std::int32_t out_profiles = 1;
inline constexpr std::int32_t out_mesh = 2;
inline constexpr std::int32_t out_soil_parameters = 3;
inline constexpr std::int32_t out_load_areas = 4;
inline constexpr std::int32_t out_load_steps = 5;
inline constexpr std::int32_t out_evaluation = 6;
inline constexpr std::int32_t out_method = 7;
inline constexpr std::int32_t pic_profiles_mesh = 8;
inline constexpr std::int32_t pic_profiles_load_areas = 9;
inline constexpr std::int32_t pic_profiles_evaluation = 10;
inline constexpr std::int32_t out_grid_settlements = 11;
inline constexpr std::int32_t out_calc_point_settlements = 12;
inline constexpr std::int32_t out_mean_settlements = 13;
inline constexpr std::int32_t pic_isolines = 14;
inline constexpr std::int32_t pic_vertical_sections = 15;
inline constexpr std::int32_t pic_calc_point_curves = 16;
inline constexpr std::int32_t out_improvement = 17;
inline constexpr std::int32_t out_characteristic_settlements = 18;
// pictures in colour (1) or black and white (2); copied into colour_mode
inline constexpr std::int32_t colour_pictures = 19;
inline constexpr std::int32_t out_moduli = 21;
inline constexpr std::int32_t out_input_summary = 22;
inline constexpr std::int32_t out_results_summary = 23;
