#pragma once
// The repeated pages of the input notebook and the recent-task side panel,
// built once at start-up after the main window and every dialog.

// The 20 layer pages in page "Schichten", the 50 profile pages in page
// "Profile", the 10 load-step pages behind page "Art" of page "Schritte",
// then the hidden recent-task panel. The pages show no task data yet.
void build_input_pages();
