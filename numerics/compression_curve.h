#pragma once
// Settlement of one depth slice from the compression curves of its layer,
// or inside a column field from the composite modulus of columns and soil.
// Strains in percent, stresses kN/m², settlements m.
#include <cstdint>

// The settlement given to a slice whose stress hardly changes.
inline constexpr float ignored_slice_settlement = 1e-7f;

// Strain of layer row L at stress sigma on its loading / un-/reloading
// branch; beyond the branch the last segment is extended.
void interpolate_loading_curve(std::int32_t layer, float sigma, float& strain);
void interpolate_unloading_curve(std::int32_t layer, float sigma, float& strain);

// Slice k (between depth points k-1 and k) of layer row L goes from its
// total stress to sigma_new. mode 1 soil profile, 2 column profile; area is
// the point's load area (not needed), kc the column field holding the point.
void slice_settlement_virgin(std::int32_t mode, std::int32_t step, std::int32_t layer,
                             std::int32_t k, std::int32_t area, std::int32_t kc, float sigma_new,
                             float& s);
void slice_settlement_reloading(std::int32_t mode, std::int32_t step, std::int32_t layer,
                                std::int32_t k, std::int32_t area, std::int32_t kc, float sigma_new,
                                float& s);
void slice_settlement_reload_then_virgin(std::int32_t mode, std::int32_t step, std::int32_t layer,
                                         std::int32_t k, std::int32_t area, std::int32_t kc,
                                         float sigma_new, float& s);

// Strain at sigma from the area-weighted modulus of columns and soil of row
// `row` in column field kc; kind 1 first loading, 2 un-/reloading; improved
// 1 applies the improvement and depth factors. Nothing for kc = 0.
void strain_from_composite_modulus(std::int32_t kc, std::int32_t step, std::int32_t row,
                                   std::int32_t kind, std::int32_t improved, float depth,
                                   float sigma, float ac, float as, float& strain);

// Column modulus Ec that makes the composite modulus Es n fd, capped at
// Es m; a factor held as exactly 0 counts as 1.0 and is stored so.
void improved_slice_modulus(std::int32_t kc, std::int32_t step, std::int32_t row, float ac,
                            float as, float& ec, float es);
