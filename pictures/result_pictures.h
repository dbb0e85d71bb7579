#pragma once
// Result pictures of a calculation on the calculation page.

// Picture 9: contour bands of the grid results of every area and step.
void draw_result_contour_plan();
// Picture 11 and the batch summary line of four mean settlements.
void show_max_settlements();
