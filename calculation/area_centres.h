#pragma once
// Column analysis at the centres of the load areas.

// Depth factors of the column parts below the centre of every load area.
void analyse_area_centres();
