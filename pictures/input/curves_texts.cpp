/*
 * Draws a numbered text record either as a title at a fixed place in the title colour, or as a
 * caption at a world point.
 */
#include "pictures/input/curves_texts.h"

#include "common/program_state/program_state.h"
#include "common/text_records.h"
#include "pictures/drawing/picture_texts.h"

void draw_picture_title(const std::int32_t& record) {
  draw_text_by_number(10, 20, 0.0f, 0.0f, 1, record, program_state.colour_title, 2, 1);
}

void draw_caption(const std::int32_t& record, const float& x, const float& y, const std::int32_t& colour) {
  TextRecord text;
  std::int32_t n = 0;
  read_text_record(record, text, n);
  draw_text(0, 0, x, y, 2, text.view(), colour, 1, 1);
}
