#include "report/report_head.h"

#include "report/rtf_writer.h"

// The head from the templates follows with the report; until then the
// document opening alone.
void write_report_head(std::int32_t& /*version_widget*/, const FixedText<name_length>& /*project_name*/) {
  report_record("{\\rtf1\\ansi\\ansicpg1252\\deff0");
}
