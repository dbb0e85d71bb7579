#include "tests/kit_qt/qt_test_app.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Made in the test environment, before any test, so that no test builds a
// plainer application first (pictures make a QGuiApplication when none runs).
class QtApplication : public testing::Environment {
 public:
  void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "test_kit_qt";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] testing::Environment* const environment = testing::AddGlobalTestEnvironment(new QtApplication);

void when_modal_after(std::function<void(QWidget*)> act, int tries) {
  QTimer::singleShot(0, [act = std::move(act), tries]() mutable {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      act(modal);
    } else if (tries == 0) {
      // Rather than spin in every later event loop.
      ADD_FAILURE() << "no modal dialog came up";
    } else {
      when_modal_after(std::move(act), tries - 1);
    }
  });
}

}  // namespace

namespace qt_test {

void when_modal(std::function<void(QWidget*)> act) { when_modal_after(std::move(act), 1000); }

}  // namespace qt_test
