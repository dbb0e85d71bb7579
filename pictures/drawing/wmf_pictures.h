#pragma once
// The report's pictures as WMF files in the shared data folder: the preview
// copy (program code + "b.wmf") and the report copy (program code + ".wmf"),
// each rewritten by the same picture routines that draw on the screen.
#include <cstdint>
#include <string>

// The program path of the WMF file of kind 1 (preview) or 2 (report).
std::string wmf_picture_path(std::int32_t kind);

// The size a report file gives its picture on the page, in twips: the
// picture to scale, or every other one.
struct WmfPictureGoal {
  std::int32_t width, height;
};
WmfPictureGoal wmf_picture_goal(bool to_scale);

// Switches the kit from the screen to a new WMF file of kind 1 (preview,
// 400 x 12 n) or 2 (report, 1600 x 48 n; 3000 x 2085 turned upright when
// printed to scale), deleting the old file first, and draws the picture's
// frame. Its lettering prints at 7 pt and more at the picture's goal
// size, titles at 9.1 pt. Sets the device bounds and the main window size cells to the
// picture's reference size. Nothing unless output_device is 2.
void begin_wmf_picture(const std::int32_t& n, const std::int32_t& kind);
// Completes the WMF file, returns to the screen and gives back the GUI
// colours, the kit defaults and the main window size cells. Nothing unless
// output_device is 2.
void finish_graphics_output(const std::int32_t& pause, const std::int32_t& button);
