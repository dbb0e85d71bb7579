#pragma once
// Subscript checks of the fixed-size tables and texts, compiled in when
// KOLVANE_INDEX_CHECK is 1 (the test and sanitizer builds) and free of cost
// otherwise.
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#ifndef KOLVANE_INDEX_CHECK
#define KOLVANE_INDEX_CHECK 0
#endif

// Tells the index and the table size on standard error and aborts, so that
// a test or a sanitizer run stops at the faulty subscript.
[[noreturn]] inline void report_table_index_out_of_range(std::size_t index, std::size_t size) {
  std::fprintf(stderr, "table index %zu out of range (size %zu)\n", index, size);
  std::abort();
}

constexpr void check_table_index(std::size_t index, std::size_t size) {
  if constexpr (KOLVANE_INDEX_CHECK) {
    if (index >= size) report_table_index_out_of_range(index, size);
  }
}
