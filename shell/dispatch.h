#pragma once
// Which routine a callback identifier runs, and with which widget and
// reason. The entries are data, so that the match can be looked at without
// running the routine.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Every action is called with the argument and the reason of its match;
// the routines that take less are wrapped.
using DispatchRun = void (*)(std::int32_t& argument, std::int32_t& reason);

// Actions that take no reason carry this one.
inline constexpr std::int32_t no_reason = -1;

struct DispatchEntry {
  // The widgets whose callback identifier (handle + offset) runs the
  // action. A handle of 0 (a widget not built) matches nothing.
  std::span<const std::int32_t> handles;
  std::int32_t offset;
  std::int32_t reason;
  std::string_view action;  // the routine run, by name
  DispatchRun run;
  // Passed instead of the matched handle (a window to show, a fixed mode).
  const std::int32_t* argument = nullptr;
  // A list filled at run time: only its first *used_count handles count,
  // and the action gets the number of the one matched.
  const std::int32_t* used_count = nullptr;
  // Window callbacks: only when the action state's value is this (1
  // resized, 2 closed); -1 whatever it is.
  std::int32_t state_value = -1;
};

struct DispatchCall {
  std::string_view action;
  std::int32_t argument;
  std::int32_t reason;
  DispatchRun run;
};

// Every entry, in the order in which they are compared.
const std::vector<DispatchEntry>& dispatch_entries();
// The first entry the identifier matches now; none when no widget of the
// program reports it.
std::optional<DispatchCall> find_dispatch_call(std::int32_t id);
