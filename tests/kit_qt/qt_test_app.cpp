#include "tests/kit_qt/qt_test_app.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include "kit/qt/application.h"


namespace {

// Made in the test environment, before any test, as the program's view
// makes it.
class QtApplication : public testing::Environment {
 public:
  void SetUp() override { kit::qt::ensure_application(); }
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
