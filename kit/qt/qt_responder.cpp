#include "kit/qt/qt_responder.h"

namespace kit::qt {

kit::gui::BoxAnswer QtResponder::respond(const kit::gui::BoxRequest& request) {
  return kit::gui::default_answer(request);
}

}  // namespace kit::qt
