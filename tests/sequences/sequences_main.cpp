// The sequence tester: random walks over the program, each from a seed,
// checked after every step; a fault is shown with the shortest list of steps
// found that still shows it.
//
//   vaxo_sequences [--seed S] [--steps N] [--minutes M] [--walks W] [--all]
//                  [--tries T] [--ignore TEXT] [--replay FILE]
//
// Without --seed the walks take new seeds (printed). --minutes bounds the
// time of the run, --walks the number of walks (default: one for each
// --seed, else as many as --minutes allows, or 10; more walks than seeds
// take the seeds after the last one named). --all goes on after a fault,
// with the next walk. --only I3 makes only that check.
// --ignore TEXT passes over the faults whose text holds TEXT (told, not
// counted). --print shows every walk's steps. --replay runs the steps of a file (one encoded step a line, as a fault
// prints them). Exit status 0 without faults, 1 with one.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "tests/sequences/walk.h"

namespace {

void print_fault(const std::string& what, const seq::Fault& fault, const std::vector<seq::Step>& steps,
                 std::size_t walked) {
  std::cout << "sequences: FAULT " << fault.invariant << " in " << what << ": " << fault.detail << "\n";
  std::cout << "  seen after step " << (fault.at + 1) << " of the walk; shortest walk found: " << steps.size()
            << " steps (of " << walked << "):\n";
  std::cout << seq::describe(steps);
  std::cout << "  to replay (vaxo_sequences --replay FILE):\n";
  for (const seq::Step& s : steps) std::cout << "    " << seq::encode(s) << "\n";
  std::cout.flush();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::uint64_t> seeds;
  std::int32_t steps = 150;
  double minutes = 0;
  std::int64_t walks = -1;
  bool all = false;
  bool print = false;
  std::int32_t tries = 150;
  std::string replay_file;
  seq::Limits limits;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "sequences: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--seed") {
      seeds.push_back(std::stoull(value()));
    } else if (a == "--steps") {
      steps = std::stoi(value());
    } else if (a == "--minutes") {
      minutes = std::stod(value());
    } else if (a == "--walks") {
      walks = std::stoll(value());
    } else if (a == "--all") {
      all = true;
    } else if (a == "--print") {
      print = true;
    } else if (a == "--tries") {
      tries = std::stoi(value());
    } else if (a == "--only") {
      limits.only = value();
    } else if (a == "--ignore") {
      limits.ignore.push_back(value());
    } else if (a == "--replay") {
      replay_file = value();
    } else {
      std::cerr << "sequences: unknown option " << a
                << " (known: --seed S, --steps N, --minutes M, --walks W, --all, --print, --tries T, --only I, --ignore TEXT, --replay FILE)\n";
      return 2;
    }
  }

  if (!replay_file.empty()) {
    std::ifstream in(replay_file);
    std::vector<seq::Step> list;
    for (std::string line; std::getline(in, line);) {
      const std::size_t first = line.find_first_not_of(' ');
      if (first == std::string::npos || line[first] == '#') continue;
      seq::Step s;
      if (!seq::decode(line.substr(first), s)) {
        std::cerr << "sequences: not a step: " << line << "\n";
        return 2;
      }
      list.push_back(s);
    }
    const seq::Outcome o = seq::replay(list, limits);
    if (o.fault) {
      print_fault("the replayed steps", *o.fault, o.steps, list.size());
      return 1;
    }
    std::cout << seq::describe(o.steps);
    std::cout << "sequences: 1 walks, " << o.steps_run << " steps, 0 faults\n";
    return 0;
  }

  const bool fixed = !seeds.empty();
  if (walks < 0) walks = fixed ? static_cast<std::int64_t>(seeds.size()) : (minutes > 0 ? INT64_MAX : 10);
  std::random_device device;
  const auto began = std::chrono::steady_clock::now();
  std::int64_t walked = 0, stepped = 0, faults = 0;
  for (std::int64_t w = 0; w < walks; ++w) {
    if (minutes > 0 && std::chrono::steady_clock::now() - began > std::chrono::duration<double>(minutes * 60.0)) break;
    std::uint64_t seed = 0;
    if (fixed) {
      // More walks than seeds named: the seeds after the last one.
      seed = static_cast<std::size_t>(w) < seeds.size()
                 ? seeds[static_cast<std::size_t>(w)]
                 : seeds.back() + static_cast<std::uint64_t>(w - static_cast<std::int64_t>(seeds.size()) + 1);
    } else {
      seed = (static_cast<std::uint64_t>(device()) << 32 | device()) % 1000000000ULL;
    }
    const auto walk_began = std::chrono::steady_clock::now();
    const seq::Outcome o = seq::run_walk(seed, steps, limits);
    for (const std::string& i : o.ignored) std::cout << "sequences: seed " << seed << ": passed over: " << i << "\n";
    ++walked;
    stepped += o.steps_run;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - walk_began).count();
    if (print) std::cout << seq::describe(o.steps);
    if (!o.fault) {
      std::cout << "sequences: seed " << seed << ": " << o.steps_run << " steps, no fault (" << static_cast<int>(seconds * 10) / 10.0
                << " s)\n";
      std::cout.flush();
      continue;
    }
    ++faults;
    std::cout << "sequences: seed " << seed << ": " << o.fault->invariant << " after step " << (o.fault->at + 1) << ": "
              << o.fault->detail << "; shortening ...\n";
    std::cout.flush();
    const std::vector<seq::Step> shortest = seq::shorten(o.steps, *o.fault, tries, limits);
    // The shortened walk's own fault, as its replay shows it.
    seq::Limits only = limits;
    if (o.fault->invariant != "I6") only.only = o.fault->invariant;
    const seq::Outcome again = seq::replay(shortest, only);
    const seq::Fault shown = again.fault ? *again.fault : *o.fault;
    // The boxes as the shortened walk met them.
    print_fault("the walk of seed " + std::to_string(seed), shown, again.fault ? again.steps : shortest,
                o.steps.size());
    if (!all) break;
  }
  std::cout << "sequences: " << walked << " walks, " << stepped << " steps, " << faults << " faults\n";
  return faults == 0 ? 0 : 1;
}
