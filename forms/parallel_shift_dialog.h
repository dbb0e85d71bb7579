#pragma once
// The dialog in which the user shifts the whole task in plan and height.

// Fills parallel_shift_dialog_widgets; the three entries start at 0 and
// keep what was typed from one showing to the next.
void build_parallel_shift_dialog();
