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
// it. The window extent is mapped onto size; records the player does not
// know are skipped.
PlayedWmf play_wmf(std::string_view bytes, QSize size);

}  // namespace kit::qt
