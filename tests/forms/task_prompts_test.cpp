// The two windows that warn of changed input data: built, hidden, and never
// part of the task commands' questions.
#include "forms/task_prompts.h"

#include <gtest/gtest.h>

#include <vector>

#include "forms/task_prompt_widgets.h"
#include "tests/forms/dialog_fixture.h"

namespace {

using namespace dialog_tests;

// The master window has to exist first, because both prompts are built as its children.
struct TaskPrompts : MasterWindow {
  void SetUp() override {
    MasterWindow::SetUp();
    build_new_task_prompt();
    build_modify_task_prompt();
  }
};

// Both windows are compared with this one text in full, so its wording and spacing must match what
// the builders set.
const char* const warning = "Achtung: Vorhandenen Daten wurden modifiziert !";

// Both windows use the same set of fields, so one list describes them and just the title differs.
// The parents form a chain: the dialog hangs on the master window, the panel on the dialog, and
// the icon, text and buttons on the panel.
std::vector<Field> prompt_fields(const TaskPromptFields& p, int32_t master, const char* title) {
  return {
      {"prompt_dialog", p.prompt_dialog, WidgetKind::dialog, master, title},
      {"prompt_panel", p.prompt_panel, WidgetKind::panel, p.prompt_dialog},
      {"prompt_icon", p.prompt_icon, WidgetKind::icon, p.prompt_panel},
      {"warning_text", p.warning_text, WidgetKind::text_entry, p.prompt_panel, warning},
      {"discard_button", p.discard_button, WidgetKind::push_button, p.prompt_panel, "OK",
       "Modifikationen verwerfen"},
      {"save_first_button", p.save_first_button, WidgetKind::push_button, p.prompt_panel,
       "zuvor speichern", "Modifikationen abspeichern"},
  };
}

TEST_F(TaskPrompts, EachWindowWarnsAndOffersDiscardOrSave) {
  expect_fields(new_task_prompt_widgets, prompt_fields(new_task_prompt_widgets, master, "Neue Aufgabe"));
  expect_fields(modify_task_prompt_widgets,
                prompt_fields(modify_task_prompt_widgets, master, "Aufgabe modifizieren"));
}

TEST_F(TaskPrompts, StayHiddenWithTheirWidgetsActiveInside) {
  const struct {
    const char* name;
    const TaskPromptFields& p;
    int32_t x, y;
    // These widgets are exempt from the check that children lie inside their parents; the new task
    // prompt has none.
    std::vector<int32_t> beyond;  // widgets that reach past the window's edge
  } cases[] = {
      {"new", new_task_prompt_widgets, 41, 155, {}},
      {"modify", modify_task_prompt_widgets, 66, 195, {modify_task_prompt_widgets.warning_text}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const gui::Widget* d = gui::find_widget(k.p.prompt_dialog);
    EXPECT_FALSE(d->visible);
    // Comparing position, size and frame as one list makes a failure print all five values
    // together.
    EXPECT_EQ((std::vector<int32_t>{d->x, d->y, d->width, d->height, d->frame_kind}),
              (std::vector<int32_t>{k.x, k.y, 380, 120, frame_fixed}));
    EXPECT_EQ(d->image, "MSML1069");
    for (int32_t h : {k.p.prompt_panel, k.p.prompt_icon, k.p.warning_text, k.p.discard_button,
                      k.p.save_first_button}) {
      // The widgets are active in their own right and still cannot be reached, because the dialog
      // around them is hidden. Showing the window is therefore enough to make the buttons usable.
      EXPECT_EQ(gui::find_widget(h)->status, status_active) << h;
      EXPECT_FALSE(gui::is_reachable(h)) << h;
    }
    expect_inside_parents(k.p.prompt_dialog, k.beyond);
  }
}

TEST_F(TaskPrompts, WarningStandsOutIconOnlyShows) {
  const struct {
    const char* name;
    const TaskPromptFields& p;
    // An empty face, like a size of 0 below, means that the value is taken from the plain entry
    // instead of being fixed here.
    const char* face;  // empty: the kit's default
    int32_t size;
  } cases[] = {
      {"new", new_task_prompt_widgets, "MS Sans Serif", 12},
      {"modify", modify_task_prompt_widgets, "", 0},
  };
  FontAttribs plain;
  // A throwaway text entry without font settings supplies the kit's default face and size, so the
  // expectation for the second window does not spell them out.
  GMENQFONTATTRIBS(GMCREATETEXTENTRY(master, 0, 0, 10, 10, "x", 0, text_display_only), plain);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // The window is shown first, so that the refused typing and the refused click below are due to
    // the widgets themselves and not to a hidden dialog.
    GMDRAWWINDOW(k.p.prompt_dialog);
    const gui::Widget* w = gui::find_widget(k.p.warning_text);
    EXPECT_EQ(w->text_colour, 16);
    EXPECT_EQ(w->text_mode, text_display_only);
    EXPECT_FALSE(gui::type_text(k.p.warning_text, "x"));
    EXPECT_EQ(w->font.face, *k.face ? std::string(k.face) : plain.face);
    EXPECT_EQ(w->font.size, k.size ? k.size : plain.size);
    const gui::Widget* icon = gui::find_widget(k.p.prompt_icon);
    EXPECT_EQ(icon->image, "MBIG1069");
    EXPECT_FALSE(gui::click(k.p.prompt_icon));
    // The queue must be empty as well: neither the typing nor the click may leave an event for the
    // program to handle.
    EXPECT_EQ(take_queue(), std::vector<int32_t>{});
  }
}

}  // namespace
