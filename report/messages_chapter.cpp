#include "report/messages_chapter.h"

// The messages chapter follows with the report.
void write_messages_chapter(std::int32_t& /*viewer*/, std::int32_t& /*warning_heading_no*/,
                            std::int32_t& /*error_heading_no*/) {}
