#pragma once
// Reads the RTF that the program writes (report, help texts, footer lines)
// into a Qt text document: groups, character formatting, colours, the
// monospaced font of the tables, page breaks and the report's metafile
// pictures. Nothing a text names is run: of a field its result is shown,
// objects are left out. Unknown control words and destinations are skipped;
// a damaged or cut-short text ends where it can no longer be read.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QTextBrowser>

class QTextDocument;

namespace kit::qt {

struct RtfDocumentResult {
  bool ok = true;
  std::string error;  // UTF-8, why the text could not be read to its end; empty when ok
  // The text ended with groups still open (a help page ends so, a file cut
  // short too): what was there is shown.
  bool cut_short = false;

  // Where a character of the RTF text (counted as the model counts its
  // text's characters) lies in the document: a heading's marker maps onto
  // the start of the heading.
  std::int32_t document_position(std::int32_t source_position) const;

  struct Mark {
    std::int32_t source = 0;    // first character of the run in the RTF text
    std::int32_t document = 0;  // its position in the document
    std::int32_t run = 0;       // characters after it that map one to one
  };
  std::vector<Mark> marks;  // ascending in both positions
};

// text: the RTF as the model holds it (UTF-8; bytes that are no UTF-8 are
// taken as Windows-1252). A text that does not start with "{\rtf" is shown
// as it is. into is cleared first.
RtfDocumentResult read_rtf_document(std::string_view text, QTextDocument& into);

// The rich-text box of the view: shows the model's RTF text formatted and
// its selection; a text is read again only when it changed.
class RtfBrowser : public QTextBrowser {
 public:
  explicit RtfBrowser(QWidget* parent = nullptr);
  // unread_file: a file that could not be read in place of the text; its
  // name is shown with the message.
  void show_rtf(std::string_view utf8, std::string_view unread_file = {});
  // start, end: character positions in the RTF text.
  void select_source(std::int32_t start, std::int32_t end);
  const RtfDocumentResult& result() const { return result_; }

 private:
  std::string shown_;
  std::string unread_;
  bool read_ = false;
  RtfDocumentResult result_;
  std::int32_t selected_start_ = -1, selected_end_ = -1;
};

}  // namespace kit::qt
