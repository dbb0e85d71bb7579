#pragma once
// Page "Verfahren" into the method settings of the task.

// Reads the page in one undo group. Switching soil improvement off clears
// the columns and the fill of every load area; a new level convention or
// reference elevation shows every level of the input again, the stored
// depths unchanged.
void read_general_page();

