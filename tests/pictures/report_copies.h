#pragma once
// The preview device, the texts a report picture drew on the recording device, and the
// picture drawn into both WMF copies, each read back and left, with its SVG
// and PNG where the converters are installed, in the build's pictures_out/
// for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "kit/graphics/device.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/wmf.h"
#include "kit/graphics/wmf_reader.h"
#include "kit/system/files.h"
#include "pictures/drawing/wmf_pictures.h"
#include "pictures/drawing/world_mapping.h"
#include "task/task_data/task_model.h"
#include "tests/calculation/calc_task_fixture.h"
#include "tests/pictures/drawing_fixture.h"
#include "tests/support/test_env.h"

namespace report_copies {

// The preview copy's recording device (400 by 276 units), the default
// picture colours, not to scale.
inline std::shared_ptr<kit::graphics::RecordingDevice> use_preview_device() {
  program_state.colour_title = 15;
  program_state.colour_axes = 14;
  program_state.colour_profiles = 10;
  program_state.colour_load_areas = 13;
  program_state.print_to_scale = 0;
  auto rec = drawing_test::use_device(400, 276, 2);
  program_state.report_picture = 1;
  return rec;
}

// A drawn text without its leading and trailing blanks.
inline std::string trimmed(std::string t) {
  t.erase(t.find_last_not_of(std::string(" \0", 2)) + 1);
  t.erase(0, t.find_first_not_of(' '));
  return t;
}

// The recorded texts in drawing order, UTF-8, trimmed.
inline std::vector<std::string> recorded_texts(const kit::graphics::RecordingDevice& rec) {
  std::vector<std::string> out;
  for (const kit::graphics::Primitive& p : rec.primitives())
    if (p.kind == kit::graphics::PrimitiveKind::text) out.push_back(trimmed(p.text));
  return out;
}

inline std::size_t count_of(const std::vector<std::string>& texts, const std::string& t) {
  return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), t));
}

struct CopyText {
  std::vector<std::string> texts;  // Windows-1252, trimmed
  std::size_t polygons = 0;
  // What the WMF device took, in order, each text at the height its file
  // prints it (the kit colours as drawn).
  kit::graphics::PrimitiveList printed;
  float width = 0.0f, height = 0.0f;  // the device
};

// The preview copy in colour, then the report copy in grey; draw() draws
// the picture. Gives the texts and filled polygons of each copy, and what
// the device took.
inline std::vector<CopyText> draw_both_copies(const std::string& folder, const std::string& name,
                                              const std::function<void()>& draw) {
  GOPENGINO();
  program_settings.program_code.assign("VAXO");
  program_state.output_device = 2;
  program_state.print_to_scale = 0;
  program_state.main_window_width = 900;
  program_state.main_window_height = 700;
  const std::filesystem::path out = test_env::pictures_out_folder(folder);
  struct Copy {
    std::int32_t kind, colour_mode, report_picture;
    const char* path;
    const char* suffix;
  };
  const Copy copies[] = {{1, 1, 1, "c:\\ProgramData\\Kolvane\\VAXOb.wmf", "_preview"},
                         {2, 2, 0, "c:\\ProgramData\\Kolvane\\VAXO.wmf", "_report"}};
  std::vector<CopyText> result;
  for (const Copy& c : copies) {
    SCOPED_TRACE(c.suffix);
    program_state.colour_mode = c.colour_mode;
    program_state.report_picture = c.report_picture;
    begin_wmf_picture(23, c.kind);
    draw();
    kit::graphics::PrimitiveList printed;
    if (const auto* device = dynamic_cast<const kit::graphics::WmfDevice*>(kit::graphics::current_device())) {
      printed = device->primitives();
      for (kit::graphics::Primitive& q : printed)
        if (q.kind == kit::graphics::PrimitiveKind::text)
          q.char_height = kit::graphics::lettered_height(device->lettering(), q.char_height);
    }
    const float width = static_cast<float>(program_state.device_width);
    const float height = static_cast<float>(program_state.device_height);
    finish_graphics_output(0, 0);
    std::ifstream in(kit::host_path(c.path), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const kit::graphics::WmfPicture p = kit::graphics::read_wmf(bytes);
    EXPECT_TRUE(p.sound()) << p.error;
    CopyText t;
    t.printed = std::move(printed);
    t.width = width;
    t.height = height;
    for (const auto& s : p.shapes) {
      if (s.kind == kit::graphics::WmfShapeKind::text) {
        t.texts.push_back(trimmed(s.text));
      }
      if (s.kind == kit::graphics::WmfShapeKind::polygon) ++t.polygons;
    }
    result.push_back(t);
    const auto wmf = out / (name + c.suffix + ".wmf");
    std::ofstream(wmf, std::ios::binary) << bytes;
    if (test_env::have_wmf2svg()) {
      EXPECT_EQ(test_env::wmf_to_svg(wmf, out / (name + c.suffix + ".svg")), 0);
    }
    if (test_env::have_wmf2gd()) {
      EXPECT_EQ(test_env::wmf_to_png(wmf, out / (name + c.suffix + ".png"), static_cast<int>(p.window_extent.x),
                                     static_cast<int>(p.window_extent.y)),
                0);
    }
  }
  return result;
}

// The printed boxes of the copy's texts that are one of the names (UTF-8).
inline std::vector<drawing_test::Extent> name_boxes(const CopyText& c, const std::vector<std::string>& names) {
  std::vector<drawing_test::Extent> out;
  for (const kit::graphics::Primitive& p : c.printed)
    if (p.kind == kit::graphics::PrimitiveKind::text &&
        std::find(names.begin(), names.end(), trimmed(p.text)) != names.end())
      out.push_back(drawing_test::printed_extent(p));
  return out;
}

// How many lines of the copy pass through the printed box of its text
// that starts with `text` (which must be there).
inline std::size_t lines_through_text(const CopyText& c, const std::string& text) {
  const auto at = std::find_if(c.printed.begin(), c.printed.end(), [&](const kit::graphics::Primitive& p) {
    return p.kind == kit::graphics::PrimitiveKind::text && trimmed(p.text).starts_with(text);
  });
  EXPECT_NE(at, c.printed.end()) << "no text \"" << text << "\"";
  if (at == c.printed.end()) return 0;
  const drawing_test::Extent box = drawing_test::printed_extent(*at);
  return static_cast<std::size_t>(std::count_if(c.printed.begin(), c.printed.end(), [&](const kit::graphics::Primitive& p) {
    return p.kind == kit::graphics::PrimitiveKind::polyline && drawing_test::lines_meet(p.points, box, false);
  }));
}

// A copy whose words stand clear: no text under a fill of the drawing drawn
// after it (the drawing ends where a legend drawn after it begins, at the
// text starting with legend_heading), and the names apart from each other
// and inside the picture's frame. Gives how many names were drawn.
inline std::size_t expect_words_clear(const CopyText& c, const std::vector<std::string>& names,
                                      const std::string& legend_heading = {}) {
  std::size_t drawing_end = c.printed.size();
  for (std::size_t i = 0; i < c.printed.size() && !legend_heading.empty(); ++i)
    if (c.printed[i].kind == kit::graphics::PrimitiveKind::text && c.printed[i].text.starts_with(legend_heading)) {
      drawing_end = i;
      break;
    }
  for (const auto& [text, fill] : drawing_test::texts_under_later_fills(c.printed, drawing_end))
    ADD_FAILURE() << "\"" << text << "\" lies under the fill drawn as primitive " << fill;
  const auto boxes = name_boxes(c, names);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const drawing_test::Extent& b = boxes[i];
    EXPECT_TRUE(b.xmin >= 2.0f && b.ymin >= 2.0f && b.xmax <= c.width - 2.0f && b.ymax <= c.height - 2.0f)
        << "name " << i << " reaches past the frame";
    for (std::size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(b.overlaps(boxes[j])) << "names " << i << ", " << j;
  }
  return boxes.size();
}

// Ground `width` wide and as deep as the last bottom, under layers whose
// bottoms lie at the given depths at x = 0 and deepen by `tilt` a metre
// along x, each with its name (UTF-8).
struct InclinedLayers {
  float width;
  std::vector<float> bottoms;
  float tilt;
  std::vector<std::string> names;

  // The depth of boundary k (0 the ground) at x.
  float depth(std::int32_t k, float x) const {
    return k == 0 ? 0.0f : bottoms[static_cast<std::size_t>(k - 1)] + tilt * x;
  }
  // The task's ground (calc_test::set_ground) with these layers.
  void set_task() const {
    calc_test::set_ground(width, bottoms.back());
    TaskModel& task = task_model;
    task.layer_count = static_cast<std::int32_t>(bottoms.size());
    for (std::int32_t k = 1; k <= task.layer_count; ++k) {
      task.layer_name[k].assign(cp1252(names[static_cast<std::size_t>(k - 1)]));
      for (std::int32_t p = 1; p <= 4; ++p) task.profile_level[p][k] = depth(k, task.profile_x[p]);
    }
  }
};

// The world window a copy was drawn in: xmin, xmax, ymin, ymax.
using Window = std::array<float, 4>;
inline Window current_window() {
  return {world_mapping.world_xmin, world_mapping.world_xmax, world_mapping.world_ymin, world_mapping.world_ymax};
}

// Expects each name of a section's layers drawn in the copy (UTF-8, the
// k-th the name of layer k) to be crossed by no line and to lie, over its
// whole width, inside the section from x 0 to `width` and between its
// layer's boundaries there: below the world height top - depth(k - 1, x) and
// above top - depth(k, x). Gives how many names were drawn.
inline std::size_t expect_names_inside_layers(const CopyText& c, const Window& window,
                                              const std::vector<std::string>& names, float top, float width,
                                              const std::function<float(std::int32_t, float)>& depth) {
  const auto [wx0, wx1, wy0, wy1] = window;
  auto world_x = [&](float px) { return wx0 + px / c.width * (wx1 - wx0); };
  auto device_y = [&](float y) { return (y - wy0) / (wy1 - wy0) * c.height; };
  std::size_t drawn = 0;
  for (std::size_t i = 0; i < c.printed.size(); ++i) {
    const kit::graphics::Primitive& p = c.printed[i];
    if (p.kind != kit::graphics::PrimitiveKind::text) continue;
    const std::string text = trimmed(p.text);
    const auto named = std::find(names.begin(), names.end(), text);
    if (named == names.end()) continue;
    ++drawn;
    EXPECT_EQ(drawing_test::what_text_meets(c.printed, i, false), "") << text;
    const auto k = static_cast<std::int32_t>(named - names.begin()) + 1;
    const drawing_test::Extent box = drawing_test::printed_extent(p);
    for (const float x : {world_x(box.xmin), world_x(box.xmax)}) {
      EXPECT_TRUE(x >= -1e-3f && x <= width + 1e-3f) << text << " reaches past the section at x = " << x;
      EXPECT_LE(box.ymax, device_y(top - depth(k - 1, x)) + 0.01f) << text << " over its upper boundary at x = " << x;
      EXPECT_GE(box.ymin, device_y(top - depth(k, x)) - 0.01f) << text << " under its lower boundary at x = " << x;
    }
  }
  return drawn;
}

}  // namespace report_copies
