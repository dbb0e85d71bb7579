#pragma once
// The three work files of a calculation run in the shared data folder: the
// points (text, one fixed-format record per point), the results (seven
// sections of framed records) and the surface settlements (framed records).
// Each run writes them from their start.
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/record_io.h"

inline constexpr const char* points_work_file_path = "c:\\ProgramData\\Kolvane\\vaxo.pkt";
inline constexpr const char* results_work_file_path = "c:\\ProgramData\\Kolvane\\vaxo.tmp";
inline constexpr const char* surface_work_file_path = "c:\\ProgramData\\Kolvane\\vaxo.erg";

// Format of a points file record: x, y (m), load area k, column area kc, kind.
inline constexpr const char* point_record_format = "(2F12.3,3I5)";

struct PointRecord {
  float x = 0.0f;
  float y = 0.0f;
  std::int32_t k = 0;
  std::int32_t kc = 0;
  std::int32_t kind = 0;
};

// The files while a run has them open; the units of the program are these
// members: 20 the points file, 12 the surface file, 13 the results file
// (written by the run, read back through open_results_at_section).
struct CalcWorkFiles {
  std::FILE* points = nullptr;
  RecordWriter surface;
  RecordWriter results;
  RecordReader results_reader;
  bool write_failed = false;  // some record of a work file could not be written
};

inline CalcWorkFiles calc_work_files;

// Opens the points file for writing (replacing it) or reading from its start;
// false when it cannot be opened.
bool open_points_file_for_writing();
bool open_points_file_for_reading();
// One record, as the point loop reads it back: coordinates rounded to mm.
void write_point_record(const PointRecord& record);
// The next record; false at the end of the file or on a record that is not
// in the file's format (a value printed as asterisks).
bool read_point_record(PointRecord& record);
// Parses one text line of the points file.
bool parse_point_record(const std::string& line, PointRecord& record);
void close_points_file();

// Closes every work file of the run (the cancel and error ways out).
void close_calc_work_files();
