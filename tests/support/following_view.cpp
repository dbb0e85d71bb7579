// With KOLVANE_TEST_VIEW set, a test program runs with the on-screen view
// following the model: every change the tests make is mirrored in Qt
// widgets, at each point where the program would bring the screen up to
// date. The model keeps its rules (an empty queue ends the event call, boxes
// answer on standard error), so every test must pass unchanged.
#include "tests/support/test_env.h"

#include <cstdlib>
#include <memory>

#include "kit/gui/model.h"
#include "kit/gui/responder.h"
#include "kit/qt/view.h"

namespace {

class FollowingView : public kit::gui::EventSource {
 public:
  FollowingView() {
    kit::gui::set_event_source(this);
    // The tests' boxes stay answered as they would be without a user.
    kit::gui::set_responder(nullptr);
  }
  ~FollowingView() override { kit::gui::set_event_source(nullptr); }
  void poll() override { view_.sync(); }
  bool wait() override {
    view_.sync();
    return false;
  }
  void show_now() override { view_.show_now(); }
  void sync() { view_.sync(); }

 private:
  kit::qt::View view_;
};

std::unique_ptr<FollowingView> following;

}  // namespace

namespace test_env {

bool start_following_view() {
  if (!std::getenv("KOLVANE_TEST_VIEW")) return false;
  following = std::make_unique<FollowingView>();
  return true;
}

void end_following_view() {
  if (!following) return;
  following->sync();  // the state each test leaves is shown too
  following.reset();
}

}  // namespace test_env
