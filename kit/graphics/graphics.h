#pragma once
// The graphics kit's drawing routines. Coordinates are device units of the
// current device (pixels of the active frame, units of a picture file),
// y growing upward; the program maps its world coordinates itself. Colours
// are kit colour numbers defined by red, green and blue fractions of 1.
#include <cstdint>
#include <string_view>

#include "kit/graphics/primitives.h"

// Record of GDEFINEBROKENLINESTYLE: the integer 1, then dash length, gap
// length and 0.0, in device units.
struct BrokenLineStyle {
  std::int32_t segments = 1;
  float dash = 0.0f;
  float gap = 0.0f;
  float spare = 0.0f;
};

// Record of GENQHATCHSTYLE and GDEFINEHATCHSTYLE: six reals in this order.
struct HatchStyle {
  float spacing = 0.0f;      // 1: distance of the lines, device units
  float angle = 0.0f;        // 2: degrees counter-clockwise
  float offset = 0.0f;       // 3: of the first line
  float reserved_4 = 0.0f;   // 4, 5: kept as given
  float reserved_5 = 0.0f;
  float cross = 0.0f;        // 6: not 0 adds lines at right angles
};

// Start and end.
void GOPENGINO();
void GOGLWIN();
void GCLOSEDEVICE();
void GCLOSEGINO();
void GSETERRORMODE(std::int32_t mode);

// Devices.
void GSUSPENDDEVICE();
void GGUIWIN();
// Selects a new WMF file device (kit/graphics/wmf.h) instead of the screen.
// The first integer is not used; width and height are its drawing limits
// until GSETDRAWINGLIMITS.
void GWMF(std::int32_t unused, std::int32_t width, std::int32_t height);
void GSETDEVICEFILENAME(std::string_view program_path, std::int32_t option);
void GREMOVEFILE(std::string_view program_path);
void GDEFINEPICTUREUNITS(float units);
// limits: two reals, the x and the y extent.
void GENQDRAWINGLIMITS(float* limits, std::int32_t& units);
void GSETDRAWINGLIMITS(const float* limits, std::int32_t units);
// Transform all later output: the newest transformation acts first on the
// points, so GROTATE2D(90) then GSHIFT2D(0, -h) shifts, then turns.
void GROTATE2D(float degrees);
void GSHIFT2D(float dx, float dy);
void GFLUSHGRAPHICS();

// Colours. Colour 0 is the background of a frame.
void GDEFINERGB(std::int32_t colour, float red, float green, float blue);
void GSETLINECOLOUR(std::int32_t colour);

// Lines.
void GMOVETO2D(float x, float y);
void GDRAWLINETO2D(float x, float y);
// From the current point through n points; the last becomes current.
void GDRAWPOLYLINETO2D(std::int32_t n, const kit::graphics::Point* points);
void GSETLINEWIDTH(float width);
void GDEFINEBROKENLINESTYLE(std::int32_t style, const BrokenLineStyle& record);
// 0 solid, 1 and 2 the kit's own broken styles, others as defined.
void GSETBROKENLINE(std::int32_t style);

// Fills: the polygon from the current point through n points; style 0
// solid in the line colour, any other style hatched with that hatch style,
// its lines in the current broken-line style.
void GFILLPOLYGONTO2D_1(std::int32_t style, std::int32_t option1, std::int32_t option2, std::int32_t n,
                        const kit::graphics::Point* points);
void GENQHATCHSTYLE(std::int32_t style, HatchStyle& record);
void GDEFINEHATCHSTYLE(std::int32_t style, const HatchStyle& record);

// Text at the current point, in the line colour.
void GSETCHARFONT(std::int32_t font);
void GSETFONTWEIGHT(std::int32_t weight);
void GSETCHARSIZE(float width, float height);
void GSETSTRANGLE(float degrees);
// The text as the program holds it (Windows-1252); trailing blanks and
// NULs are not drawn.
void GDISPLAYSTR(const char* text, std::int32_t length);
inline void GDISPLAYSTR(std::string_view text) {
  GDISPLAYSTR(text.data(), static_cast<std::int32_t>(text.size()));
}

namespace kit::graphics {
// The definition of a kit colour as given to GDEFINERGB (components are
// not cut to 1 here; the devices cut them when they draw).
Rgb colour_definition(std::int32_t colour);
}  // namespace kit::graphics
