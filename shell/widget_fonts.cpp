#include "shell/widget_fonts.h"

#include "common/program_state/program_state.h"

// No widgets exist yet that could take the font.
void apply_font_to_widgets_e1(std::int32_t&, std::int32_t& size_delta) { program_state.font_size += size_delta; }
