// Walks the sequence tester found, each shortened to the fewest steps that
// showed its fault, replayed as a user works the window (each from a fresh
// start in a process of its own): what the walk broke must hold after every
// step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sequences/walk.h"

namespace {

struct FoundWalk {
  const char* name;
  const char* invariant;  // the check that failed when it was found
  std::vector<const char*> steps;
  // A fault of another case that the same steps meet first.
  const char* other_case = "";
};

void PrintTo(const FoundWalk& walk, std::ostream* os) { *os << walk.name; }

// The steps as the tester printed them (vaxo_sequences --replay takes them
// too). Handles are those of a program start; the answers are the draws
// its boxes took.
const std::vector<FoundWalk>& found_walks() {
  static const std::vector<FoundWalk> walks = {
#include "tests/sequences/found_walks.inc"
  };
  return walks;
}

class FoundWalks : public ::testing::TestWithParam<FoundWalk> {};

TEST_P(FoundWalks, HoldsAfterEveryStep) {
  const FoundWalk& walk = GetParam();
  std::vector<seq::Step> steps;
  for (const char* line : walk.steps) {
    seq::Step s;
    ASSERT_TRUE(seq::decode(line, s)) << line;
    steps.push_back(s);
  }
  seq::Limits limits;
  limits.only = walk.invariant;
  limits.ignore = {walk.other_case};
  const seq::Outcome o = seq::replay(steps, limits);
  ASSERT_FALSE(o.fault) << o.fault->invariant << " after step " << (o.fault->at + 1) << ": " << o.fault->detail
                        << "\n"
                        << seq::describe(o.steps);
  EXPECT_EQ(o.steps_run, static_cast<std::int64_t>(steps.size())) << "the walk ended early";
}

INSTANTIATE_TEST_SUITE_P(Sequences, FoundWalks, ::testing::ValuesIn(found_walks()),
                         [](const ::testing::TestParamInfo<FoundWalk>& info) { return std::string(info.param.name); });

// The walker's own records: a step written out reads back as itself.
TEST(StepLines, ReadBackAsWritten) {
  seq::Step s;
  s.act = seq::Act::cell;
  s.widget = 203;
  s.column = 1;
  s.row = 4;
  s.text = "Kies, \"sandig\" \\ Körnung";
  s.answers = {3, 999, 0};
  s.name = "Seite Listen: Zelle 4,1 = 'Kies'";
  seq::Step back;
  ASSERT_TRUE(seq::decode(seq::encode(s), back));
  EXPECT_EQ(back.act, s.act);
  EXPECT_EQ(back.widget, s.widget);
  EXPECT_EQ(back.column, s.column);
  EXPECT_EQ(back.row, s.row);
  EXPECT_EQ(back.text, s.text);
  EXPECT_EQ(back.answers, s.answers);
  EXPECT_EQ(back.name, s.name);
}

}  // namespace
