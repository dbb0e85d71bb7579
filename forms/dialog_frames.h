#pragma once
// The frame every dialog and window of the program is built in.
#include <cstdint>
#include <string_view>

#include "shell/pages/page_widgets.h"

// The kit's image kind of a window icon or an icon that names a stock image
// or one of the program's icon resources.
inline constexpr std::int32_t named_image_kind = 4;

// A window of the master window, hidden until a command shows it, with the
// window icon `icon`, and the panel of its own size at (0, 0) that carries
// its widgets; each handle is stored as soon as it exists. Title in UTF-8.
void create_dialog_frame(std::int32_t& dialog, std::int32_t& panel, std::int32_t x,
                         std::int32_t y, std::int32_t width, std::int32_t height,
                         std::int32_t frame_kind, std::string_view title, std::string_view icon);

// A label or caption of a dialog: a display-only text of up to 255
// characters.
std::int32_t create_dialog_label(std::int32_t panel, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height, std::string_view text,
                                 CaptionKind kind = CaptionKind::plain);
