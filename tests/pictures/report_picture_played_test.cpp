// The report's overview picture of the example task, written as the report
// writes it and played back by the results window's metafile player; left
// in the build's screens/ for a person to look at.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "kit/graphics/wmf_reader.h"
#include "kit/qt/wmf_player.h"
#include "kit/system/files.h"
#include "pictures/drawing/wmf_pictures.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/report/report_plans.h"
#include "task/task_defaults.h"

TEST(WmfPlayerReportPicture, PlaysTheOverviewPlanOfTheExampleTask) {
  program_settings.prog_root.assign(kit::program_folder().string() + "/");
  program_settings.program_code.assign("VAXO");
  std::int32_t example = 1;
  init_task_defaults(example);
  program_state.output_device = 2;
  program_state.colour_mode = 1;
  program_state.print_to_scale = 0;
  program_state.main_window_width = 900;
  program_state.main_window_height = 700;
  world_mapping.frame_extent_x = 400.0f;
  world_mapping.frame_extent_y = 300.0f;
  const std::int32_t kind = 2;
  begin_wmf_picture(23, kind);
  draw_report_load_plan();
  finish_graphics_output(0, 0);
  program_state.output_device = 0;
  std::ifstream in(kit::host_path(wmf_picture_path(kind)), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  const kit::graphics::WmfPicture picture = kit::graphics::read_wmf(bytes);
  ASSERT_TRUE(picture.sound()) << picture.error;
  ASSERT_EQ(picture.window_extent, (kit::graphics::WmfPoint{1600, 1104}));

  // At half the window, as a page of the results window shows it.
  const kit::qt::PlayedWmf played = kit::qt::play_wmf(bytes, {800, 552});
  EXPECT_EQ(played.error, "");
  ASSERT_EQ(played.image.size(), QSize(800, 552));
  int drawn = 0, dark = 0;
  for (int y = 0; y < played.image.height(); ++y)
    for (int x = 0; x < played.image.width(); ++x) {
      const QColor c = played.image.pixelColor(x, y);
      drawn += c != QColor(Qt::white);
      dark += c.lightness() < 100;
    }
  // Lines, areas and texts, but white around them.
  EXPECT_GT(drawn, 800 * 552 / 100);
  EXPECT_LT(drawn, 800 * 552 / 2);
  EXPECT_GT(dark, 500);
  if (!std::getenv("KOLVANE_TEST_VIEW")) {
    const std::filesystem::path screens = KOLVANE_SCREENS_DIR;
    std::filesystem::create_directories(screens);
    EXPECT_TRUE(played.image.save(QString::fromStdString((screens / "wmf_player_overview.png").string()), "PNG"));
  }
}
