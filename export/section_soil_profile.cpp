#include "export/section_soil_profile.h"

namespace {

// No section yet: no points, and both ends at one place.
void leave_section_empty(SectionBoundaryCounts& boundary_point_count, std::int32_t& groundwater_point_count,
                         float& section_origin_x, float& section_origin_y, float& section_back_x,
                         float& section_back_y) {
  boundary_point_count = {};
  groundwater_point_count = 0;
  section_origin_x = 0.0f;
  section_origin_y = 0.0f;
  section_back_x = section_origin_x;
  section_back_y = section_origin_y;
}

}  // namespace

void build_section_soil_profile_rect(SectionBoundaryCounts& boundary_point_count, SectionBoundaryValues&,
                                     SectionBoundaryValues&, std::int32_t& groundwater_point_count,
                                     SectionLineValues&, SectionLineValues&, float& section_origin_x,
                                     float& section_origin_y, float& section_back_x, float& section_back_y, float&,
                                     float&, float&, float&) {
  leave_section_empty(boundary_point_count, groundwater_point_count, section_origin_x, section_origin_y,
                      section_back_x, section_back_y);
}

void build_section_soil_profile_circle(SectionBoundaryCounts& boundary_point_count, SectionBoundaryValues&,
                                       SectionBoundaryValues&, std::int32_t& groundwater_point_count,
                                       SectionLineValues&, SectionLineValues&, float& section_origin_x,
                                       float& section_origin_y, float& section_back_x, float& section_back_y,
                                       float&, float&, float&, float&) {
  leave_section_empty(boundary_point_count, groundwater_point_count, section_origin_x, section_origin_y,
                      section_back_x, section_back_y);
}
