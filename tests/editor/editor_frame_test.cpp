// The editor's window and the frame of its events.
#include <gtest/gtest.h>

#include "common/program_state/program_state.h"
#include "tests/editor/editor_fixture.h"

namespace {

using editor_fixture::EditorUser;
namespace gui = kit::gui;

// Checks that the editor's frame is registered for its pictures before the first opening, and that
// the menu entry shows the window and switches on the frame's move events.
struct EditorFrame : EditorUser {};

TEST_F(EditorFrame, TheMenuEntryShowsTheWindowAndTheFrameTakesThePictures) {
  EXPECT_EQ(program_state.editor_picture_frame, ge.edit_frame);
  // Hidden before, so the menu entry is what shows it.
  EXPECT_FALSE(gui::find_widget(ge.edit_window)->visible);
  open_editor();
  EXPECT_TRUE(gui::find_widget(ge.edit_window)->visible);
  EXPECT_EQ(gui::find_widget(ge.edit_frame)->hover_id, ge.edit_frame + hover_id_offset);
}

}  // namespace
