#pragma once
// Page "Ausgabe" into the output options of the task.
void read_output_options();
