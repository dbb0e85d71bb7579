#pragma once
// The contents of the notebook pages from "Schichten" to "Rechnen": each
// builder fills its page of input_notebook_widgets, which the main
// window's builder has just created, and stores the handles in its page's
// widget record.

void build_layers_page_contents();
void build_profiles_page_contents();
void build_mesh_page_contents();
void build_load_areas_page_contents();
void build_load_steps_page_contents();
void build_evaluation_page_contents();
void build_output_page_contents();
void build_lists_page_contents();
void build_calculation_page_contents();
