#pragma once
// A condition that ends the program at once. Thrown where the program would
// show its box and stop; main() catches it, shows the box through the
// responder, closes the kits and exits with a non-zero status.
#include <stdexcept>
#include <string>

class FatalError : public std::runtime_error {
 public:
  // The kind of box the end shows; most ends show an error box.
  enum class Box { error, information };
  FatalError(std::string title, std::string text, Box box = Box::error)
      : std::runtime_error(title + ": " + text), title_(std::move(title)), text_(std::move(text)), box_(box) {}
  const std::string& title() const { return title_; }  // UTF-8
  const std::string& text() const { return text_; }    // UTF-8, "|" separates lines
  Box box() const { return box_; }
 private:
  std::string title_;
  std::string text_;
  Box box_;
};
