#pragma once
// The frame every dialog of the program is built in: a hidden dialog of the
// master window and the one panel that fills it and carries its widgets.
#include <cstdint>
#include <string_view>

// The kit's image kind of a window icon named by the program's resource.
inline constexpr std::int32_t icon_resource = 4;

// A dialog of the master window, hidden until a command draws it; frame_kind
// frame_fixed or frame_resizable; title in UTF-8, icon a resource name.
std::int32_t create_dialog(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           std::int32_t frame_kind, std::string_view title, std::string_view icon);
// The panel at (0, 0) of the dialog's own size.
std::int32_t create_dialog_panel(std::int32_t dialog);
