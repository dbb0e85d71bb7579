#pragma once
// The task file (*.qvd): length-framed records in a fixed order of 21
// sections, grown by appending sections at its end, with no magic number or
// version. The writer always writes every section; the reader accepts files
// that end anywhere after section 13 and takes defaults for what is missing.

// Writes the task in memory to the file named by task_path. The kind-1 and
// kind-3 layers get their two-point compression curves rebuilt in memory
// before they are written. The old file is replaced only when every record
// has reached the new one; a failure shows "Fehler mit Datei" and ends the
// program (FatalError).
void write_task_file();

// Makes the file named by task_path the task in memory and brings the
// program up to date with it. error_state is 0 after a successful read and
// 1 when the file cannot be opened or is damaged; the task is then the
// cleared task, never a half-read one.
void read_task_file();

// A file that ends after a record of one of the sections from 14 on is read
// as an older file: those sections take their defaults, and a box says
// which input they hold. The task keeps that note until it is cleared (a
// read, a new task); every run and input test of it lists the warning, so
// that its report says so too.
void forget_defaulted_sections();
void list_defaulted_sections();
