#pragma once
// Page "Ausgabe" and the output options of the task.
#include <cstdint>
#include <span>

#include "shell/pages/output_page_widgets.h"

enum class OutputField { flag, large, scale };  // output_flags, graphic_large, graphic_scale
// What the task must hold for a change to mark the input modified.
enum class OutputShows { always, points, isolines, sections };

struct OutputWidget {
  std::int32_t OutputPageWidgets::*widget;
  OutputField field;
  std::int32_t index;  // in its table of the task
  OutputShows shows;
};

// The widgets of the page with the option each shows, in the order they
// are filled and read: a report picture's large-format toggle and scale
// right after its own toggle.
std::span<const OutputWidget> output_widgets_in_order();
// The option of the task that the widget shows.
std::int32_t& output_option_of(const OutputWidget& w);

void read_output_options();

// With no isoline setting left, the isoline picture and its large format
// are off, and with no section left the sections picture, in the task and
// on the page, as the task's file gives them back: a setting or section
// added later starts with its picture off. The toggles' writes are recorded
// in the open group.
void switch_pictures_off_without_content();
