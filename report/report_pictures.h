#pragma once
// Report pictures: each drawn twice into a WMF file (the work copy's in
// colour at screen size, the report's in the user's colour mode, to scale
// where asked) and copied into its report file as a picture group.
#include <cstdint>
#include <functional>

// The picture files' bytes into the work copy (kind 1, the preview file) or
// the report (kind 2) as a picture group in hexadecimal; widget has no
// effect. A picture file that could not be written or read back fails that
// report file (fail_report_file) and nothing of the picture is written.
void embed_wmf_picture(std::int32_t& widget, std::int32_t& kind);
// The whole sequence of one picture after its heading: drawn for the work
// copy, embedded, drawn for the report (to the scale of output slot 1..6
// when it asks for large format; slot 0 never), embedded, and `blank_lines`
// blank paragraphs (the summary's pictures have one). keep_colour_mode: the
// report copy is drawn in the colour mode that held before, instead of the
// task's.
void write_report_picture(std::int32_t slot, const std::function<void()>& draw, bool keep_colour_mode = false,
                          std::int32_t blank_lines = 2);
