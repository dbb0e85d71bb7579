#include "export/neighbour_loads.h"

void find_neighbour_loads_on_section(SectionBoundaryCounts&, SectionBoundaryValues&, SectionBoundaryValues&,
                                     std::int32_t&, SectionLineValues&, SectionLineValues&, float&, float&, float&,
                                     float&, float&, float&, std::int32_t& neighbour_count, NeighbourValues&,
                                     NeighbourValues&) {
  neighbour_count = 0;
}
