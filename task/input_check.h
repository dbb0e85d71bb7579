#pragma once
// Plausibility check of the task in memory. Every finding is a numbered
// message (error or warning as the message file says), listed in the error
// list; a few values are repaired in place.
#include <cstdint>

// The input page whose data are tested; 0 tests everything.
using InputCheckPart = std::int32_t;
inline constexpr InputCheckPart check_part_all = 0;
inline constexpr InputCheckPart check_part_layers = 1;
inline constexpr InputCheckPart check_part_profiles = 2;
inline constexpr InputCheckPart check_part_mesh = 3;
inline constexpr InputCheckPart check_part_load_areas = 4;
inline constexpr InputCheckPart check_part_load_steps = 5;
inline constexpr InputCheckPart check_part_method = 6;
inline constexpr InputCheckPart check_part_evaluation = 7;
inline constexpr InputCheckPart check_part_output = 8;

// page_widget: the notebook page that was left (0 for a full check); it is
// brought back to the front when the check of a page finds an error. The
// caller sets error_state to 0 first.
void check_input_data(InputCheckPart part, std::int32_t page_widget);

// "Test der Eingabedaten": the full check without boxes, then the input
// report with its messages chapter in the results window.
void test_input_data(std::int32_t results_window, std::int32_t report_widget, std::int32_t section_tree);
