#include "report/report_pictures.h"

// The embedding follows with the report's pictures.
void embed_wmf_picture(std::int32_t& /*widget*/, std::int32_t& /*kind*/) {}
void write_report_picture(std::int32_t /*slot*/, const std::function<void()>& /*draw*/, bool /*keep_colour_mode*/) {}
