#pragma once
// Page "Verfahren" into the method settings of the task.
void read_general_page();
