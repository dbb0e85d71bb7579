#pragma once
// The graphics kit's colours, line width, character font and error mode.

// Defines colours 1 to 16 from the basic colour table and colours 91 to 95,
// line width 0.01, character font 101, font weight 0 and error mode 0; sets
// the editor's grid step to 0.001 when unset and resets the zoom.
void init_gino_defaults();
