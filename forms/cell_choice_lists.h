#pragma once
// The choice widgets inside the table cells of the notebook.

// Creates every combo box and toggle of CellChoiceWidgets with its entries
// and callbacks and shows it in its cell; chooses no entry. Runs once, after
// the notebook pages and the load-step pages exist.
void build_cell_choice_lists();
