#include "input/transfer/area_lists.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/fixed_text.h"
#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

constexpr int32_t list_capacity = max_rect_input;
// An area number has at most this many digits.
constexpr int32_t number_digits = 2;

int32_t area_count(int32_t kind) {
  if (kind == 1) return task_model.rect_area_count;
  if (kind == 2) return task_model.circ_area_count;
  return 0;
}

// Whether the n numbers are exactly 1, 2, ..., count: only then "A" stands for
// the list, so that the text reads back as the same list.
bool is_every_area(int32_t kind, int32_t n, const AreaNumberList& numbers) {
  if (n != area_count(kind)) return false;
  for (int32_t i = 1; i <= n; ++i)
    if (numbers[i] != i) return false;
  return true;
}

// The list as it is read: area numbers below 1 do not exist and never enter
// it; beyond 50 numbers the rest is dropped.
struct ListBuilder {
  AreaNumberList& numbers;
  int32_t& count;
  bool keep_numbers;

  void append(int32_t number) {
    if (number < 1 || count >= list_capacity) return;
    ++count;
    if (keep_numbers) numbers[count] = number;
  }
  void append_run(int32_t first, int32_t last) {
    for (int32_t n = first; n <= last && count < list_capacity; ++n) append(n);
  }
};

// One item: a number, or two numbers joined by "-"; a number without digits
// (an empty item, a dash with nothing before it) reads as 0.
struct Item {
  int32_t value[2] = {0, 0};
  int32_t digits[2] = {0, 0};
  int32_t part = 0;

  void close(ListBuilder& list) {
    if (digits[1] == 0)
      list.append(value[0]);
    else
      list.append_run(value[0], value[1]);
    *this = Item{};
  }
};

void show_faulty_numbers() {
  GMDISPLAYERRORBOX("Fehler in Nummern",
                    cp1252("Die Angabe der Nummern für die Lastflächen entspricht nicht den "
                           "vorgesehenen Möglichkeiten"));
}

}  // namespace

void format_area_list(std::int32_t& kind, std::int32_t& n, const AreaNumberList& numbers, char* text,
                      std::int32_t& length) {
  const int32_t size = std::max(length, 0);
  std::fill(text, text + size, ' ');
  std::string out;
  if (is_every_area(kind, n, numbers)) {
    out = "A";
  } else {
    // Each run of consecutive numbers is written first-last, every other
    // number alone; numbers below 1 are no areas and are left out.
    const int32_t last = std::clamp(n, 0, list_capacity);
    for (int32_t i = 1; i <= last; ++i) {
      if (numbers[i] < 1) continue;
      int32_t j = i;
      while (j < last && numbers[j + 1] == numbers[j] + 1) ++j;
      if (!out.empty()) out += ',';
      out += std::to_string(numbers[i]);
      if (j > i) out += '-' + std::to_string(numbers[j]);
      i = j;
    }
  }
  std::copy_n(out.data(), std::min<std::size_t>(out.size(), static_cast<std::size_t>(size)), text);
}

void parse_area_list(std::int32_t& kind, const char* text, std::int32_t& count, AreaNumberList& numbers,
                     std::int32_t& length) {
  const bool keep_numbers = kind == 1 || kind == 2;
  if (keep_numbers) numbers.fill(0);
  count = 0;
  const int32_t used = trimmed_length(text, length);
  if (used == 0) return;
  ListBuilder list{numbers, count, keep_numbers};
  if (std::any_of(text, text + used, [](char c) { return c == 'a' || c == 'A'; })) {
    list.append_run(1, area_count(kind));
    return;
  }
  Item item;
  for (int32_t p = 0; p < used; ++p) {
    const char c = text[p];
    if (c >= '0' && c <= '9') {
      if (++item.digits[item.part] > number_digits) {
        show_faulty_numbers();
        return;
      }
      item.value[item.part] = 10 * item.value[item.part] + (c - '0');
    } else if (c == '-') {
      item.part = 1;
      item.value[1] = 0;
      item.digits[1] = 0;
    } else if (c == ',') {
      item.close(list);
    }
    // Every other character, blanks included, is no part of the list.
  }
  item.close(list);
}

AreaNumberList isoline_area_list(std::int32_t kind, std::int32_t i, std::int32_t& count) {
  const TaskModel& t = task_model;
  AreaNumberList numbers{};
  count = 0;
  if (i < 1 || i > max_isolines || (kind != 1 && kind != 2)) return numbers;
  const auto setting = static_cast<std::size_t>(i);
  const int32_t stored = kind == 1 ? t.isoline_rect_count[setting] : t.isoline_circ_count[setting];
  count = std::clamp(stored, 0, list_capacity);
  for (int32_t k = 1; k <= count; ++k)
    numbers[k] = kind == 1 ? t.isoline_rect_areas[k][setting] : t.isoline_circ_areas[k][setting];
  return numbers;
}

FixedText<grid_text_length> isoline_list_text(std::int32_t kind, std::int32_t i) {
  std::int32_t count = 0;
  const AreaNumberList numbers = isoline_area_list(kind, i, count);
  FixedText<grid_text_length> text;
  std::int32_t length = static_cast<std::int32_t>(grid_text_length);
  format_area_list(kind, count, numbers, text.data(), length);
  return text;
}
