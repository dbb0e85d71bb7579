// The steps the page handlers share, on the program as it starts.
#include "input/pages/page_frame.h"

#include <gtest/gtest.h>

#include "tests/input/pages/page_handler_fixture.h"

namespace {

using page_fixture::PageHandlers;
using page_fixture::shown;

TEST_F(PageHandlers, TheHelpAndItsPictureAreShownOnceUntilAnotherIsAsked) {
  show_input_help("[HELP Netz]");
  show_input_picture(1, 1);
  EXPECT_EQ(shown().help_key, "[HELP Netz]");
  EXPECT_EQ(shown().library_picture, 1);
  EXPECT_EQ(shown().library_group, 1);
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

}  // namespace
