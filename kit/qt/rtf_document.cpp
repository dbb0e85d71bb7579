/*
 * Reads RTF into a QTextDocument and shows it in a text browser that can select a range given in
 * source positions. A Reader walks the bytes once: run() splits them into groups, control words
 * and characters, a stack of groups carries formatting and destination, and text collects in a
 * buffer until its formatting changes or a block or picture is due. Along the way, marks tie
 * source offsets to document positions. RtfBrowser keeps the last result, so select_source()
 * answers for the text that show_rtf() read before it.
 */
#include "kit/qt/rtf_document.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include "kit/codepage.h"
#include "kit/qt/wmf_player.h"

namespace kit::qt {

namespace {

// Deeper groups than this end the text: no writer of ours nests so deep.
constexpr std::size_t max_depth = 400;
// Pictures are drawn at most this many pixels wide or high.
constexpr int max_picture_side = 4000;

// The character formatting in force. Sizes are in half points, so the 24 of a fresh state is 12
// points; colour 0 leaves the text in the default colour.
struct CharState {
  bool bold = false, italic = false, underline = false, hidden = false;
  int half_points = 24;
  int colour = 0;
  int font = 0;
  int skip_after_unicode = 1;  // \uc
};

// Where a group's characters go: into the document, nowhere, or into one of the tables or the
// picture being gathered. font_entry is a group of its own inside the font table.
enum class Dest { text, skip, fonttbl, font_entry, colortbl, pict };

// One open brace. A new group starts as a copy of the one around it, so popping it brings back the
// outer formatting and destination.
struct Group {
  CharState chars;
  Dest dest = Dest::text;
};

struct Font {
  std::string name;
  bool fixed = false;
};

// The picture being gathered: goal sizes in twips, the plain ones in hundredths of a millimetre,
// and the data as hex digits, raw bytes or both.
struct Picture {
  int goal_w = 0, goal_h = 0, w = 0, h = 0;
  bool wmf = false;
  std::string hex;    // hex digits as they come
  std::string bytes;  // \bin data
};

// The value of a hex digit in either case, or -1, which callers test for before they compute with
// it.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Control words are lower-case letters: a capital after one starts text
// (the help pages join their lines so, "\parWichte").
bool is_alpha(char c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Destinations whose content is no text of the window.
bool skipped_destination(std::string_view word) {
  static const std::string_view skipped[] = {
      "stylesheet", "info",     "header",  "headerl",  "headerr",   "headerf",   "footer",
      "footerl",    "footerr",  "footerf", "fldinst",  "object",    "xe",        "tc",
      "footnote",   "annotation", "listtable", "listoverridetable", "revtbl", "rsidtbl",
      "generator",  "themedata", "colorschememapping", "datastore", "latentstyles",
      "filetbl",    "nonshppict", "bkmkstart", "bkmkend", "pn", "pntext", "shppict"};
  return std::find(std::begin(skipped), std::end(skipped), word) != std::end(skipped);
}

// Guesses from parts of the name, ignoring case, so "Courier New" counts as fixed even where the
// font table says nothing of its pitch.
bool fixed_pitch_name(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view m : {"courier", "mono", "consol", "lucida console", "fixed"})
    if (lower.find(m) != std::string::npos) return true;
  return false;
}

// The length of a sound UTF-8 sequence at text[i], 0 when there is none.
std::size_t utf8_length(std::string_view text, std::size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  std::size_t n = 0;
  std::uint32_t cp = 0;
  // C0 and C1 could only begin overlong forms. A code page 1252 letter such as E4 before plain
  // ASCII fails the continuation test below, so the caller can take it as a single byte.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1Fu;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0Fu;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07u;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto d = static_cast<unsigned char>(text[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3Fu);
  }
  // Refuses overlong forms, surrogates and values above 10FFFF, which correct lead and
  // continuation bytes alone would let through.
  if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
    return 0;
  return n;
}

class Reader {
 public:
  Reader(std::string_view in, QTextDocument& doc) : in_(in), doc_(doc), cursor_(&doc) {}

  RtfDocumentResult run();

 private:
  void flush();
  void text(std::string_view utf8, std::size_t at, bool one_to_one);
  void control(std::string_view word, bool has_param, long param, std::size_t at);
  void paragraph();
  void page_break();
  void end_group();
  void finish_picture(const Picture& p);
  QTextCharFormat format() const;
  void mark(std::size_t at, bool one_to_one);
  // Counts the buffered text too, as the cursor has not moved over it yet. Both count UTF-16
  // units.
  std::int32_t doc_position() const { return static_cast<std::int32_t>(cursor_.position() + pending_.size()); }
  CharState& chars() { return stack_.back().chars; }

  std::string_view in_;
  QTextDocument& doc_;
  QTextCursor cursor_;
  std::vector<Group> stack_;
  // True from an opening brace to the first word or character after it: only there can a word name
  // the group's destination.
  bool group_start_ = false;
  QString pending_;
  // The formatting of the text in pending_, which may lag behind the current group's.
  CharState pending_chars_;
  // Looked up once, on the first fixed font; mutable because format() is const.
  mutable QString fixed_family_;
  std::map<int, Font> fonts_;
  int font_number_ = 0;
  std::string font_name_;
  std::vector<QColor> colours_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool colour_set_ = false;
  Picture picture_;
  int pictures_ = 0;
  bool after_page_ = false;
  // Marks by byte offset; turned into character positions at the end.
  std::vector<RtfDocumentResult::Mark> marks_;
};

// Builds the format from pending_chars_, not from the current group: by the time the buffer is
// flushed the group may have changed or closed.
QTextCharFormat Reader::format() const {
  QTextCharFormat f;
  const CharState& c = pending_chars_;
  f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(c.italic);
  f.setFontUnderline(c.underline);
  // Keeps the size between 1 and 200 points, whatever the text asks for.
  f.setFontPointSize(std::clamp(c.half_points, 2, 400) / 2.0);
  if (c.colour > 0 && static_cast<std::size_t>(c.colour) < colours_.size() && colours_[static_cast<std::size_t>(c.colour)].isValid())
    f.setForeground(colours_[static_cast<std::size_t>(c.colour)]);
  const auto font = fonts_.find(c.font);
  if (font != fonts_.end()) {
    if (font->second.fixed) {
      f.setFontFixedPitch(true);
      f.setFontStyleHint(QFont::TypeWriter);
      if (fixed_family_.isEmpty()) fixed_family_ = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
      f.setFontFamilies({QString::fromStdString(font->second.name), fixed_family_});
    } else if (!font->second.name.empty()) {
      f.setFontFamilies({QString::fromStdString(font->second.name)});
    }
  }
  return f;
}

void Reader::flush() {
  if (pending_.isEmpty()) return;
  cursor_.insertText(pending_, format());
  pending_.clear();
}

// Must be called before the piece at this offset is added, so that the mark points at its
// beginning. Offsets only grow from call to call, which the binary search in document_position()
// relies on.
void Reader::mark(std::size_t at, bool one_to_one) {
  const std::int32_t d = doc_position();
  const auto src = static_cast<std::int32_t>(at);
  if (!marks_.empty()) {
    RtfDocumentResult::Mark& last = marks_.back();
    // Plain characters in a row share one mark: "abc" at byte 10 and document position 5 becomes
    // source 10, document 5, run 3.
    if (one_to_one && last.source + last.run == src && last.document + last.run == d) {
      ++last.run;
      return;
    }
    // Nothing has reached the document since the last empty mark, so that one already answers for
    // this offset.
    if (!one_to_one && last.document + last.run == d && last.run == 0) return;
  }
  marks_.push_back({src, d, one_to_one ? 1 : 0});
}

void Reader::text(std::string_view utf8, std::size_t at, bool one_to_one) {
  const Group& g = stack_.back();
  if (g.dest == Dest::font_entry || g.dest == Dest::fonttbl) {
    for (char c : utf8) {
      if (c == ';') {
        // A semicolon ends a font's name; a name without one is stored by end_group().
        fonts_[font_number_].name = font_name_;
        if (fixed_pitch_name(font_name_)) fonts_[font_number_].fixed = true;
        font_name_.clear();
      } else if (font_name_.size() < 200) {
        font_name_ += c;
      }
    }
    return;
  }
  if (g.dest == Dest::colortbl) {
    for (char c : utf8)
      if (c == ';') {
        // An entry without any colour word becomes an invalid colour, which format() passes over.
        // "{\colortbl;\red255\green0\blue0;}" gives an invalid entry 0 and red as entry 1, so \cf1
        // is red.
        colours_.push_back(colour_set_ ? QColor(red_, green_, blue_) : QColor());
        red_ = green_ = blue_ = 0;
        colour_set_ = false;
      }
    return;
  }
  if (g.dest == Dest::pict) {
    for (char c : utf8)
      if (hex_digit(c) >= 0) picture_.hex += c;
    return;
  }
  if (g.dest != Dest::text || g.chars.hidden) return;
  const auto& c = g.chars;
  const auto& p = pending_chars_;
  // The buffer holds text of one formatting only. Comparing here, not when a control word arrives,
  // means that a switch on and off again with no text between splits nothing.
  if (!pending_.isEmpty() && (c.bold != p.bold || c.italic != p.italic || c.underline != p.underline ||
                              c.half_points != p.half_points || c.colour != p.colour || c.font != p.font))
    flush();
  pending_chars_ = c;
  mark(at, one_to_one);
  pending_ += QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  after_page_ = false;
}

void Reader::paragraph() {
  flush();
  QTextCharFormat f = format();
  // The size comes from the current group, not from the last text, so an empty line gets the
  // height that was set for it.
  f.setFontPointSize(std::clamp(chars().half_points, 2, 400) / 2.0);
  cursor_.insertBlock(QTextBlockFormat(), f);
  after_page_ = false;
}

void Reader::page_break() {
  flush();
  // A rule across the window where the printed report turns the page.
  QTextBlockFormat rule;
  rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
  rule.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
  cursor_.insertBlock(rule);
  // The second block takes a fresh format; otherwise the text that follows would inherit the rule.
  cursor_.insertBlock(QTextBlockFormat());
  after_page_ = true;
}

void Reader::finish_picture(const Picture& p) {
  // The size the writer asks for in twips, else the picture's own extent
  // in hundredths of a millimetre; the window shows 96 pixels an inch.
  int width = p.goal_w > 0 ? p.goal_w / 15 : p.w * 96 / 2540;
  // An inch is 1440 twips or 2540 hundredths of a millimetre, so a goal of 2880 twips makes 192
  // pixels, as does an extent of 5080.
  int height = p.goal_h > 0 ? p.goal_h / 15 : p.h * 96 / 2540;
  if (width <= 0 || height <= 0) return;
  width = std::min(width, max_picture_side);
  height = std::min(height, max_picture_side);
  std::string bytes = p.bytes;
  bytes.reserve(bytes.size() + p.hex.size() / 2);
  // Two digits make a byte; an odd last digit is dropped.
  for (std::size_t i = 0; i + 1 < p.hex.size(); i += 2)
    bytes += static_cast<char>(hex_digit(p.hex[i]) * 16 + hex_digit(p.hex[i + 1]));
  QImage image;
  if (p.wmf) image = play_wmf(bytes, QSize(width, height)).image;
  if (image.isNull() || image.size() != QSize(width, height)) {
    // A picture that cannot be played keeps its place and size.
    QImage blank(width, height, QImage::Format_RGB32);
    blank.fill(QColor(240, 240, 240));
    QPainter painter(&blank);
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(0, 0, width - 1, height - 1);
    if (image.isNull()) image = blank;
    else image = image.scaled(width, height);
  }
  // The text before the picture has to enter the document first, or it would end up behind it.
  flush();
  // The running number gives each picture a resource of its own; the image format refers to it by
  // this name.
  const QString name = QStringLiteral("rtf-picture:%1").arg(++pictures_);
  doc_.addResource(QTextDocument::ImageResource, QUrl(name), image);
  QTextImageFormat f;
  f.setName(name);
  f.setWidth(width);
  f.setHeight(height);
  cursor_.insertImage(f);
  after_page_ = false;
}

// Closes the innermost group and completes what it was gathering. run() stops once the outermost
// group has closed, so the stack keeps its bottom entry.
void Reader::end_group() {
  const Group closed = stack_.back();
  stack_.pop_back();
  if (closed.dest == Dest::font_entry && !font_name_.empty()) {
    fonts_[font_number_].name = font_name_;
    if (fixed_pitch_name(font_name_)) fonts_[font_number_].fixed = true;
    font_name_.clear();
  }
  // Groups inside a picture inherit its destination; only the outermost of them ends the picture.
  if (closed.dest == Dest::pict && (stack_.empty() || stack_.back().dest != Dest::pict)) {
    const Picture p = std::move(picture_);
    picture_ = Picture{};
    if (!stack_.empty() && stack_.back().dest == Dest::text) finish_picture(p);
  }
}

// Carries out one control word according to the current group's destination. Words it does not
// know change nothing.
void Reader::control(std::string_view word, bool has_param, long param, std::size_t at) {
  Group& g = stack_.back();
  const bool first = group_start_;
  group_start_ = false;
  // Limits the parameter before it becomes an int, which also keeps the picture size arithmetic
  // from overflowing.
  const int n = static_cast<int>(std::clamp<long>(param, -100000, 100000));
  if (g.dest == Dest::skip) return;
  if (first) {
    if (word == "fonttbl") {
      g.dest = Dest::fonttbl;
      return;
    }
    if (word == "colortbl") {
      g.dest = Dest::colortbl;
      return;
    }
    if (word == "pict") {
      // A picture inside a table or another picture is left out, so it cannot disturb the one
      // being gathered.
      if (g.dest == Dest::text) {
        picture_ = Picture{};
        g.dest = Dest::pict;
      } else {
        g.dest = Dest::skip;
      }
      return;
    }
    if (skipped_destination(word)) {
      g.dest = Dest::skip;
      return;
    }
  }
  if (g.dest == Dest::fonttbl || g.dest == Dest::font_entry) {
    if (word == "f") {
      // Handles both layouts of the table: "{\f0 Arial;}" turns its group into an entry, while \f0
      // written straight into the table leaves the destination as it is.
      if (g.dest == Dest::fonttbl && stack_.size() > 1 && first) g.dest = Dest::font_entry;
      font_number_ = n;
      font_name_.clear();
      // Creates the entry if the number is new, even if no name follows.
      fonts_[font_number_];
    } else if (word == "fmodern") {
      fonts_[font_number_].fixed = true;
    } else if (word == "fprq" && n == 1) {
      fonts_[font_number_].fixed = true;
    }
    return;
  }
  if (g.dest == Dest::colortbl) {
    if (word == "red") red_ = std::clamp(n, 0, 255);
    if (word == "green") green_ = std::clamp(n, 0, 255);
    if (word == "blue") blue_ = std::clamp(n, 0, 255);
    if (word == "red" || word == "green" || word == "blue") colour_set_ = true;
    return;
  }
  if (g.dest == Dest::pict) {
    if (word == "picwgoal") picture_.goal_w = n;
    else if (word == "pichgoal") picture_.goal_h = n;
    else if (word == "picw") picture_.w = n;
    else if (word == "pich") picture_.h = n;
    else if (word == "wmetafile") picture_.wmf = true;
    return;
  }
  CharState& c = g.chars;
  // \b and \b1 switch on, \b0 switches off.
  const bool on = !has_param || n != 0;
  // A table's cell ends its paragraph; its rows show as their lines.
  if (word == "par" || word == "cell") {
    // Marked before the new block is inserted, so the word's offset maps to the end of the
    // paragraph it closes.
    mark(at, false);
    paragraph();
  } else if (word == "line") {
    // Qt's line separator breaks the line but stays in the same paragraph.
    text("\u2028", at, false);
  } else if (word == "tab") {
    text("\t", at, false);
  } else if (word == "page") {
    mark(at, false);
    page_break();
  } else if (word == "b") {
    c.bold = on;
  } else if (word == "i") {
    c.italic = on;
  } else if (word == "ul" || word == "uldb" || word == "ulw" || word == "uld") {
    c.underline = on;
  } else if (word == "ulnone") {
    c.underline = false;
  } else if (word == "v") {
    c.hidden = on;
  } else if (word == "fs") {
    c.half_points = has_param && n > 0 ? n : 24;
  } else if (word == "cf") {
    c.colour = std::max(n, 0);
  } else if (word == "f") {
    c.font = n;
  } else if (word == "plain") {
    const int skip = c.skip_after_unicode;
    c = CharState{};
    c.skip_after_unicode = skip;
  } else if (word == "uc") {
    c.skip_after_unicode = std::clamp(n, 0, 10);
  } else if (word == "u") {
    // The parameter is a signed 16-bit number, so values from 32768 up may arrive negative: -4064
    // means 61472.
    const char32_t cp = static_cast<char32_t>(n < 0 ? n + 65536 : n);
    text(QString::fromUcs4(&cp, 1).toStdString(), at, false);
  } else if (word == "emdash") {
    text("\u2014", at, false);
  } else if (word == "endash") {
    text("\u2013", at, false);
  } else if (word == "bullet") {
    text("\u2022", at, false);
  }
}

// Goes through the source once, keeping i on the first byte not yet read. Text reaches the
// document through text(), so that destination, hiding and marks are handled in one place.
RtfDocumentResult Reader::run() {
  RtfDocumentResult result;
  stack_.push_back(Group{});
  std::size_t i = 0;
  bool closed = false;
  std::size_t unicode_skip = 0;  // characters of a \u's fallback still to leave out
  while (i < in_.size() && !closed) {
    const char ch = in_[i];
    if (ch == '{') {
      if (stack_.size() >= max_depth) {
        result.ok = false;
        result.error = "Die Gruppen des Textes sind zu tief verschachtelt.";
        break;
      }
      stack_.push_back(stack_.back());
      group_start_ = true;
      unicode_skip = 0;
      mark(i, false);
      ++i;
      continue;
    }
    if (ch == '}') {
      end_group();
      group_start_ = false;
      unicode_skip = 0;
      // Marked after end_group(), so the brace that closes a picture maps to the position behind
      // it.
      mark(i, false);
      ++i;
      // The outermost group closed: the text ends here.
      if (stack_.size() <= 1) closed = true;
      continue;
    }
    if (ch == '\\') {
      if (i + 1 >= in_.size()) break;
      const char next = in_[i + 1];
      if (is_alpha(next)) {
        std::size_t j = i + 1;
        while (j < in_.size() && is_alpha(in_[j]) && j - i <= 32) ++j;
        const std::string_view word = in_.substr(i + 1, j - i - 1);
        bool has_param = false;
        long param = 0;
        bool negative = false;
        // A minus belongs to the word only if a digit follows; otherwise it is text.
        if (j < in_.size() && in_[j] == '-' && j + 1 < in_.size() && is_digit(in_[j + 1])) {
          negative = true;
          ++j;
        }
        while (j < in_.size() && is_digit(in_[j])) {
          has_param = true;
          // Further digits are read but no longer counted: the value stays below 1000000000 and
          // fits a 32-bit long.
          if (param < 100000000) param = param * 10 + (in_[j] - '0');
          ++j;
        }
        if (negative) param = -param;
        // One space ends the word and belongs to it; a second one is text.
        if (j < in_.size() && in_[j] == ' ') ++j;
        // Handled before anything else, as the raw bytes may contain braces and backslashes that
        // must not be read as RTF.
        if (word == "bin") {
          // Binary data: as many bytes as the word says, never past the end.
          const std::size_t count = has_param && param > 0 ? static_cast<std::size_t>(param) : 0;
          const std::size_t take = std::min(count, in_.size() - j);
          if (stack_.back().dest == Dest::pict && picture_.bytes.size() < in_.size())
            picture_.bytes.append(in_.substr(j, take));
          group_start_ = false;
          i = j + take;
          if (take < count) {
            result.ok = false;
            result.error = "Der Text endet mitten in seinen Bilddaten.";
            break;
          }
          continue;
        }
        // A control word counts as one character of the fallback and is not carried out.
        if (unicode_skip > 0) {
          --unicode_skip;
          i = j;
          continue;
        }
        control(word, has_param, param, i);
        if (word == "u" && stack_.back().dest == Dest::text)
          unicode_skip = static_cast<std::size_t>(stack_.back().chars.skip_after_unicode);
        i = j;
        continue;
      }
      if (next == '\'') {
        if (i + 3 >= in_.size()) break;  // cut short inside the character
        if (hex_digit(in_[i + 2]) >= 0 && hex_digit(in_[i + 3]) >= 0) {
          if (unicode_skip > 0) {
            --unicode_skip;
          } else {
            const char byte = static_cast<char>(hex_digit(in_[i + 2]) * 16 + hex_digit(in_[i + 3]));
            if (stack_.back().dest == Dest::pict) {
              // no hex text inside a picture
            } else {
              text(kit::cp1252_to_utf8(std::string_view(&byte, 1)), i, false);
            }
          }
          group_start_ = false;
          i += 4;
        } else {
          // Without two hex digits only the backslash and the apostrophe are dropped; what follows
          // is read as usual.
          i += 2;
        }
        continue;
      }
      if (next == '*') {
        if (stack_.size() > 1) stack_.back().dest = Dest::skip;  // a destination this reader does not know
        i += 2;
        continue;
      }
      group_start_ = false;
      if (next == '\\' || next == '{' || next == '}') {
        if (unicode_skip > 0) --unicode_skip;
        else text(std::string_view(&in_[i + 1], 1), i, false);
      } else if (next == '~') {
        text("\u00a0", i, false);
      } else if (next == '_') {
        text("\u2011", i, false);
      } else if (next == '\r' || next == '\n') {
        mark(i, false);
        paragraph();
      }
      i += 2;
      continue;
    }
    // Line breaks of the source, and "|", the kit's line break, are no text in RTF.
    if (ch == '\r' || ch == '\n' || ch == '|') {
      ++i;
      continue;
    }
    group_start_ = false;
    std::size_t len = 1;
    std::string piece;
    if (static_cast<unsigned char>(ch) >= 0x80) {
      // The source may mix both encodings: a sound UTF-8 sequence is taken whole, any other high
      // byte as one character of code page 1252.
      len = utf8_length(in_, i);
      if (len == 0) {
        len = 1;
        piece = kit::cp1252_to_utf8(std::string_view(&ch, 1));
      } else {
        piece = std::string(in_.substr(i, len));
      }
    } else {
      piece.assign(1, ch);
    }
    // The fallback is counted in characters, so a UTF-8 sequence of several bytes uses up one.
    if (unicode_skip > 0) {
      --unicode_skip;
    } else {
      text(piece, i, len == 1 && static_cast<unsigned char>(ch) < 0x80);
    }
    i += len;
  }
  // Also reached when the loop breaks off, so the text read up to an error is kept.
  flush();
  result.cut_short = !closed;
  // Byte offsets to character offsets: every byte that does not continue a
  // UTF-8 sequence starts a character.
  std::size_t byte = 0;
  std::int32_t chars = 0;
  // The marks are in ascending order, so one pass over the bytes serves them all. Runs need no
  // conversion, as they cover ASCII only.
  for (RtfDocumentResult::Mark m : marks_) {
    const auto to = static_cast<std::size_t>(m.source);
    for (; byte < to && byte < in_.size(); ++byte)
      if ((static_cast<unsigned char>(in_[byte]) & 0xC0) != 0x80) ++chars;
    m.source = chars;
    result.marks.push_back(m);
  }
  return result;
}

}  // namespace

// Takes the last mark at or before the position and goes on from it by at most its run. With
// source 10, document 5, run 3, position 12 gives 7, and 20 gives 8 if no later mark comes before
// it. Without a mark that early the answer is 0.
std::int32_t RtfDocumentResult::document_position(std::int32_t source_position) const {
  const auto after = std::upper_bound(marks.begin(), marks.end(), source_position,
                                      [](std::int32_t s, const Mark& m) { return s < m.source; });
  if (after == marks.begin()) return 0;
  const Mark& m = *(after - 1);
  return m.document + std::min(source_position - m.source, m.run);
}

// Replaces the document's content. Text that does not begin with "{\rtf" after white space is
// shown as plain text, and its result has no marks.
RtfDocumentResult read_rtf_document(std::string_view text, QTextDocument& into) {
  into.clear();
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  if (!text.substr(start).starts_with("{\\rtf")) {
    into.setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return {};
  }
  // The whole text goes in, white space included, so that the marks count from its first byte.
  Reader reader(text, into);
  return reader.run();
}

// With links not opened by the browser itself, a click cannot replace the text shown; Qt still
// reports it through anchorClicked.
RtfBrowser::RtfBrowser(QWidget* parent) : QTextBrowser(parent) { setOpenLinks(false); }

// Shows the text and, below it in red, a message if the file could not be read or the RTF broke
// off; the unread file takes precedence.
void RtfBrowser::show_rtf(std::string_view utf8, std::string_view unread_file) {
  // The same content again leaves the document, the selection and the scroll position alone. read_
  // lets the first call through even if both texts are empty.
  if (read_ && utf8 == shown_ && unread_file == unread_) return;
  shown_.assign(utf8);
  unread_.assign(unread_file);
  read_ = true;
  // The old selection belonged to the old document: without this, asking for the same range again
  // would do nothing.
  selected_start_ = selected_end_ = -1;
  result_ = read_rtf_document(utf8, *document());
  QString message;
  if (!unread_.empty())
    message = QString::fromUtf8("Die Datei \u201E") + QString::fromUtf8(unread_.data(), static_cast<qsizetype>(unread_.size())) +
              QString::fromUtf8("\u201C kann nicht gelesen werden.");
  else if (!result_.ok)
    message = QString::fromUtf8("Der Text kann nicht ganz gelesen werden: ") + QString::fromStdString(result_.error);
  if (message.isEmpty()) return;
  QTextCursor c(document());
  c.movePosition(QTextCursor::End);
  QTextCharFormat f;
  f.setForeground(QColor(160, 0, 0));
  f.setFontItalic(true);
  // Only below existing text: in an empty document the message takes the first block.
  if (!document()->isEmpty()) c.insertBlock(QTextBlockFormat(), f);
  c.insertText(message, f);
}

// Selects a range given in characters of the source. The caret ends up at the end of the range,
// and that is the place scrolled to.
void RtfBrowser::select_source(std::int32_t start, std::int32_t end) {
  // A repeated call with the same range leaves the user's own scrolling and selection alone.
  if (start == selected_start_ && end == selected_end_) return;
  selected_start_ = start;
  selected_end_ = end;
  // characterCount() includes the separator that ends the last block, so the last valid cursor
  // position is one less.
  const int last = std::max(document()->characterCount() - 1, 0);
  QTextCursor c = textCursor();
  c.setPosition(std::clamp(result_.document_position(start), 0, last));
  c.setPosition(std::clamp(result_.document_position(end), 0, last), QTextCursor::KeepAnchor);
  setTextCursor(c);
  // From the end back to the caret: a heading jumped to shows at the top.
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  ensureCursorVisible();
}

}  // namespace kit::qt
