#pragma once
// The chapter of the messages found in a run.
#include <cstdint>

// Writes the warnings and errors of the error list under the headings of
// the two text records; viewer is the results window's report widget.
void write_messages_chapter(std::int32_t& viewer, std::int32_t& warning_heading_no,
                            std::int32_t& error_heading_no);

// The warnings that the chapter written last holds, each once.
std::int32_t warnings_in_messages_chapter();
