#pragma once
// Plays back the metafiles that our WMF device writes onto an image: the
// report's pictures as the results window shows them.
#include <string>
#include <string_view>

#include <QImage>
#include <QSize>

namespace kit::qt {

struct PlayedWmf {
  QImage image;       // the picture at the size asked for; null when nothing could be played
  std::string error;  // empty when the file was sound, else what was wrong first
};

// bytes: a plain metafile (no placeable header), as \pict\wmetafile8 holds
// it. The window (origin and extent) is mapped onto an image of the given
// size on white, y growing downward as in the metafile; font heights and pen
// widths are mapped like the coordinates. Records the player does not know
// are skipped. A damaged file gives what was drawn before the damage and the
// error; a file without a window extent, a zero extent or a size that is
// zero, negative or too large (beyond 8192 pixels a side or 16 million
// pixels) gives a null image and the error.
PlayedWmf play_wmf(std::string_view bytes, QSize size);

}  // namespace kit::qt
