#include "kit/qt/wmf_player.h"

namespace kit::qt {

PlayedWmf play_wmf(std::string_view, QSize) { return {QImage(), "not played"}; }

}  // namespace kit::qt
