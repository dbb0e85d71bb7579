#pragma once
// The inserts and deletes of apply_point_edit, one pair per picture. Each
// runs in its own undo group and keeps the edit points in step: an insert
// puts the new point after the selected one at (x, y) and selects it, a
// delete removes the selected point. A table without room refuses the
// insert with "Eingabefehler" and changes nothing; then the insert returns
// false.
// Picture 1: compression-curve points of the layer selected.
bool insert_curve_point(float x, float y);
void delete_curve_point();
// Picture 2: profiles (a new profile regenerates the mesh).
bool insert_profile(float x, float y);
void delete_selected_profile();
// Picture 5: load areas of either kind, with their items.
bool insert_load_area(float x, float y);
void delete_load_area();
// Picture 6: additional calculation points.
bool insert_calc_point(float x, float y);
void delete_calc_point();
// Picture 7: vertical sections.
bool insert_section(float x, float y);
void delete_section();
