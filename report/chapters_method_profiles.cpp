/*
 * Prints the calculation method with its general settings, and the soil profiles as a table. The
 * settings go out line by line through the shared report line. The profiles cannot, since they
 * stand side by side: up to four are collected in a block of text lines, a column slot for each,
 * and the block is written when it is full or the profiles run out.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/fortran_format.h"
#include "common/program_state/program_settings.h"
#include "common/text_records.h"
#include "common/text_utils.h"
#include "numerics/ground_model.h"
#include "report/input_chapters.h"
#include "report/chapter_rows.h"
#include "report/rtf_writer.h"
#include "task/task_data/task_model.h"

namespace {

using Line = FixedText<name_length>;

std::size_t at(std::int32_t i) { return static_cast<std::size_t>(i); }

// Text record no with the value as F6.2 in columns 34-39.
void write_record_value(std::int32_t no, float value) {
  Line& line = program_settings.report_line;
  read_record_into_line(no);
  write_formatted(line, 34, 80, "F6.2", {value});
  write_rtf_line(line, 39);
}

void write_literal_paragraph(std::string_view utf8, std::int32_t n) {
  Line& line = program_settings.report_line;
  assign_utf8(line, utf8);
  write_rtf_line(line, n);
}

// The profiles table: 7 head rows and one row per layer, four profiles
// side by side.
constexpr std::int32_t head_rows = 7;
constexpr std::int32_t block_slots = 4;
// 18 label columns plus four slots of 12 columns: 18 + 4 * 12 = 66.
constexpr std::int32_t block_width = 66;
using ProfileBlock = Table<Line, head_rows + max_layers + 1>;

// Rows in use, not the capacity: layer_count may be at most max_layers. The extra element of
// ProfileBlock is index 0, which stays unused.
std::int32_t block_rows() { return head_rows + task_model.layer_count; }

// Needed again for each block, because write_block clears the rows together with their labels.
// Layer names are cut to 18 characters to stay clear of the first slot.
void write_block_labels(ProfileBlock& block) {
  block[1].assign("Nr.");
  std::int32_t n = 0;
  read_text_record(5058, block[2], n);
  block[3].assign("x-Koord.(m)");
  block[4].assign("y-Koord.(m)");
  block[5].assign("GOK (m)");
  block[6].assign("GW vor (m)");
  block[7].assign("GW nach (m)");
  for (std::int32_t k = 1; k <= task_model.layer_count; ++k)
    block[at(head_rows + k)].assign(task_model.layer_name[at(k)].view().substr(0, 18));
}

// Profile p into slot c (1..4) of the block, columns b+1..b+10. Number and
// name overwrite only their own columns; the values blank up to column 80.
void write_block_slot(ProfileBlock& block, std::int32_t c, std::int32_t p) {
  // b is the last column before the slot: slot 1 has b = 18 and uses columns 19-28, slot 4 has b =
  // 54 and uses 55-64.
  const std::int32_t b = 18 + 12 * (c - 1);
  write_formatted(block[1], b + 8, b + 10, "I3", {p});
  const TaskName& name = task_model.profile_name[at(p)];
  // The name is set flush right, cut to its first 10 characters. data() counts from 0, so a
  // 4-character name in slot 1 starts at offset 24 and fills columns 25-28.
  const std::int32_t n = std::min(name.length(), 10);
  std::copy_n(name.data(), n, block[2].data() + (b + 10 - n));
  const float head[] = {task_model.profile_x[at(p)], task_model.profile_y[at(p)],
                        convert_z_to_display(task_model.profile_level[at(p)][0]),
                        convert_z_to_display(task_model.profile_gw_before[at(p)]),
                        convert_z_to_display(task_model.profile_gw_after[at(p)])};
  // Rows 3 to 7 take the head values, row 3 being head[0]. From row 8 on come levels 1, 2 and so
  // on; level 0 is the ground surface and already stands in row 5.
  for (std::int32_t r = 3; r <= block_rows(); ++r) {
    const float value = r <= head_rows ? head[r - 3]
                                       : convert_z_to_display(task_model.profile_level[at(p)][at(r - head_rows)]);
    // Blanking up to column 80 wipes the slots to the right, so slots must be filled from left to
    // right.
    write_formatted(block[at(r)], b + 1, 80, "F10.2", {value});
  }
}

// The filled rows as paragraphs and a blank one; the rows are blank again.
void write_block(ProfileBlock& block) {
  for (std::int32_t r = 1; r <= block_rows(); ++r) {
    // the profiles' names beside the label, a layer's name in front of its row
    if (r == 2) keep_typed_columns(19, block_width - 18);
    if (r > head_rows) keep_typed_columns(1, 18);
    write_rtf_line(block[at(r)], block_width);
    block[at(r)].clear();
  }
  write_rtf_blank_line();
}

}  // namespace

void write_method_chapter() {
  const TaskModel& t = task_model;
  if (t.output_flags[out_method] != 1) return;
  write_rtf_heading(5054, 1);
  if (t.method == 1 || t.method == 2) {
    // Each method has two consecutive records: 5166 and 5167 for method 1, 5168 and 5169 for
    // method 2. Other methods print neither.
    const std::int32_t first = t.method == 1 ? 5166 : 5168;
    write_record_paragraph(first);
    write_record_paragraph(first + 1);
  }
  write_record_paragraph(5119 + t.soil_improvement);
  if (t.soil_improvement == 2) {
    write_record_paragraph(5122);
    Line& line = program_settings.report_line;
    line.clear();
    // Offset 3 is column 4, so 77 characters reach exactly column 80. improvement_text must hold
    // at least that many.
    std::copy_n(t.improvement_text.data(), 77, line.data() + 3);
    write_rtf_typed_line(line, 66);
  }
  write_record_value(5055, t.limit_stress_ratio);
  write_record_value(5056, t.strip_width);
  // A z_mode other than 1 or 2 adds no sentence about the levels.
  if (t.z_mode == 1) {
    write_literal_paragraph("Die z-Koten sind nach unten positiv.", 36);
  } else if (t.z_mode == 2) {
    write_literal_paragraph("Als z-Koten werden die Koten NN verwendet.", 42);
    Line& line = program_settings.report_line;
    // The placeholder occupies columns 30-36, where the F7.2 value replaces it. The positions
    // count characters after conversion, with the umlaut as one; rewording the sentence means
    // adjusting the field and the length 51.
    assign_utf8(line, "Für die Kote NN der GOK wird ####.## (m) verwendet.");
    write_formatted(line, 30, 36, "F7.2", {t.ground_elevation});
    write_rtf_line(line, 51);
  }
  write_rtf_blank_line();
}

void write_profiles_chapter() {
  if (task_model.output_flags[out_profiles] != 1) return;
  write_rtf_subheading(5010, 10);
  ProfileBlock block;
  // c is the number of slots filled in the current block. With 9 profiles two blocks are written
  // inside the loop and the third, with one slot, after it.
  std::int32_t c = 0;
  for (std::int32_t p = 1; p <= task_model.profile_count; ++p) {
    if (++c == 1) write_block_labels(block);
    write_block_slot(block, c, p);
    if (c == block_slots) {
      write_block(block);
      c = 0;
    }
  }
  if (c > 0) write_block(block);
}
