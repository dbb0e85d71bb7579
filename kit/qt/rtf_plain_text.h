#pragma once
// The words of an RTF text without its formatting: what a rich-text box
// shows until it renders the formatting itself. A text that is no RTF comes
// back as it is.
#include <string>
#include <string_view>

namespace kit::qt {

// UTF-8 in (the RTF as the model holds it), UTF-8 out.
std::string rtf_plain_text(std::string_view utf8);

}  // namespace kit::qt
