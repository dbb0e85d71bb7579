#pragma once
// The responder of the on-screen view: every box of the program as a real
// Qt dialog, modal over the program's windows.
#include "kit/gui/responder.h"

namespace kit::qt {

class QtResponder : public kit::gui::Responder {
 public:
  kit::gui::BoxAnswer respond(const kit::gui::BoxRequest& request) override;
};

}  // namespace kit::qt
