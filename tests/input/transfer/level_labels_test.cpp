// Row labels of the profile level tables.
#include "input/transfer/level_labels.h"

#include <gtest/gtest.h>

#include <string>

#include "task/task_data/task_model.h"

namespace {

std::string labels(bool by_count = false) { return level_row_labels(by_count).str(); }

TEST(LevelRowLabels, NamedSlotsShowTheirNamesTheOthersABlank) {
  task_model = TaskModel{};
  std::string all_blank = "GOK|GW vor|GW nach";
  for (int k = 1; k <= 20; ++k) all_blank += "| ";
  all_blank.pop_back();  // a fixed-length text keeps no trailing blank
  EXPECT_EQ(labels(), all_blank);

  task_model.layer_count = 2;
  task_model.layer_name[1].assign("Sand");
  task_model.layer_name[2].assign("Kies");
  task_model.layer_name[4].assign("Ton");
  EXPECT_EQ(labels().substr(0, 37), "GOK|GW vor|GW nach|Sand|Kies| |Ton| |");
  // After an undo of the layer count the slots beyond it count as unnamed.
  EXPECT_EQ(labels(true).substr(0, 35), "GOK|GW vor|GW nach|Sand|Kies| | | |");
}

TEST(LevelRowLabels, LongNamesAreCutAlikeSoThatAllTwentyThreeLabelsFit) {
  task_model = TaskModel{};
  task_model.layer_count = 20;
  for (int k = 1; k <= 20; ++k)
    task_model.layer_name[static_cast<std::size_t>(k)].assign(std::string(60, static_cast<char>('A' + k)));
  task_model.layer_name[7].assign("Mergel");
  const std::string text = labels();
  EXPECT_LE(text.size(), 255u);
  std::size_t bars = 0;
  for (char c : text) bars += c == '|';
  EXPECT_EQ(bars, 22u);
  EXPECT_NE(text.find("|Mergel|"), std::string::npos) << "a short name is kept whole";
  // Appended: a literal plus a temporary string makes GCC 12 at -O3 warn wrongly.
  EXPECT_NE(text.find(std::string("|").append(10, 'U')), std::string::npos) << "the last layer keeps a label";
}

}  // namespace
