#pragma once
// The rule that keeps a profile's layer bottoms descending (depths grow
// downwards). The reader of a task file, the input check and the commands
// that make two bottoms meet all apply it, so that a file holds what its
// reader makes of it.

// A bottom less than 0.0001 m below the one above it (or above it) moves
// to 0.001 m below that one; true when it moved. A bottom that is no
// number stays, for the check to refuse.
inline bool keep_bottom_below(float above, float& bottom) {
  if (!(bottom - above <= 0.0001f)) return false;
  bottom = above + 0.001f;
  return true;
}
