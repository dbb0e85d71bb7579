/*
 * Loads seven consecutive colours into the graphics kit from a table in which a row's position
 * alone decides its number.
 */
#include "shell/gui_colours.h"

#include "kit/graphics/graphics.h"

void define_colours() {
  constexpr float grey = 0.74902f;  // 191/255
  const struct {
    float red, green, blue;
  } colours[] = {
      {grey, grey, grey},                 // 20
      {0.0f, 0.0f, 0.627451f},            // 21 dark blue, the headings
      {grey, grey, grey},                 // 22
      {grey, grey, grey},                 // 23
      {1.0f, 1.0f, 0.501961f},            // 24 light yellow
      {grey, grey, grey},                 // 25
      {0.0f, 0.0f, 0.501961f},            // 26 navy
  };
  std::int32_t colour = 20;
  // Row 0 becomes 20 and row 6 becomes 26; inserting a row renumbers those after it.
  for (const auto& c : colours) GDEFINERGB(colour++, c.red, c.green, c.blue);
}
