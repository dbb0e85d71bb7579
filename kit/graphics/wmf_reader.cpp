/*
 * Decodes the bytes of a Windows metafile into a picture and turns such a picture back into
 * drawing primitives. The walker takes the header first, then goes from record to record by each
 * one's stated size, keeping the current pen, brush, font and text colour as it goes, so that a
 * shape gets the attributes in force where its record stands. Decoding stops at the first record
 * that breaks a rule, and the picture comes back with the error text and what was read up to
 * there. The conversion to primitives works on the picture alone and does not look at its error.
 */
#include "kit/graphics/wmf_reader.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "kit/codepage.h"

namespace kit::graphics {
namespace {

struct Pen {
  std::uint16_t style = 0;
  std::int32_t width = 0;
  std::uint32_t colour = 0;
};
struct Brush {
  std::uint32_t colour = 0;
};
struct Font {
  std::int32_t height = 0;
  std::int32_t escapement = 0;
};
enum class ObjectKind { pen, brush, font };
// One slot of the object table. Only the member that kind names carries data; the other two keep
// their defaults.
struct Object {
  ObjectKind kind = ObjectKind::pen;
  Pen pen;
  Brush brush;
  Font font;
};

// Good for one read: the result is moved out of w_ on success and on failure alike. It keeps a
// view of the bytes, so they must outlive it.
class Walker {
 public:
  explicit Walker(std::string_view bytes) : bytes_(bytes) {}

  WmfPicture read() {
    if (bytes_.size() < 18) return fail("shorter than the header");
    w_.type = word(0);
    const std::uint16_t header_words = word(2);
    w_.version = word(4);
    w_.size_words = dword(6);
    w_.objects = word(10);
    w_.largest_record = dword(12);
    if (w_.type != 1 && w_.type != 2) return fail("header type " + std::to_string(w_.type));
    if (header_words != 9) return fail("header of " + std::to_string(header_words) + " words");
    if (w_.version != 0x0300 && w_.version != 0x0100) return fail("version " + std::to_string(w_.version));
    // A file of another size than the header says is damaged, but what its
    // records hold up to the damage is still decoded.
    if (bytes_.size() % 2 != 0 || w_.size_words != bytes_.size() / 2)
      note("header size " + std::to_string(w_.size_words) + " words, file " + std::to_string(bytes_.size()) + " bytes");
    std::uint32_t largest = 0;
    for (std::size_t at = 18;;) {
      if (at + 6 > bytes_.size()) return fail("no end record");
      const std::uint32_t words = dword(at);
      const std::uint16_t function = word(at + 4);
      // The lower bound makes every step move forward and keeps words - 3 from wrapping below
      // zero. The upper one divides the bytes left instead of doubling words, which could overflow
      // 32 bits for a damaged size.
      if (words < 3 || words > (bytes_.size() - at) / 2)
        return fail("record at byte " + std::to_string(at) + " of " + std::to_string(words) + " words");
      // Listed before it is decoded, so a record that fails to decode is still the last one in the
      // list.
      w_.records.push_back({function, words});
      largest = std::max(largest, words);
      if (function == 0) {
        if (words != 3 || at + 6 != bytes_.size()) return fail("end record not at the end");
        break;
      }
      if (auto problem = decode(function, at + 6, words - 3)) return fail(*problem + " at byte " + std::to_string(at));
      at += std::size_t{words} * 2;
    }
    // Sizes count a record's own three leading words, and the end record takes part, so a file
    // with nothing but that record has a largest of 3.
    if (largest != w_.largest_record)
      return fail("largest record " + std::to_string(largest) + ", header " + std::to_string(w_.largest_record));
    return std::move(w_);
  }

 private:
  // The first error is the one kept.
  void note(std::string why) {
    if (w_.error.empty()) w_.error = std::move(why);
  }
  WmfPicture fail(std::string why) {
    note(std::move(why));
    return std::move(w_);
  }
  // Reads low byte first and checks no bounds: the caller must have made sure that at + 1 lies
  // inside the bytes. The header length test, the record size test and need() in decode do so.
  std::uint16_t word(std::size_t at) const {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes_[at]) |
                                      static_cast<unsigned char>(bytes_[at + 1]) << 8);
  }
  std::int16_t signed_word(std::size_t at) const { return static_cast<std::int16_t>(word(at)); }
  std::uint32_t dword(std::size_t at) const { return word(at) | static_cast<std::uint32_t>(word(at + 2)) << 16; }

  // One record's parameters: p is their first byte, n their number of words.
  std::optional<std::string> decode(std::uint16_t function, std::size_t p, std::uint32_t n) {
    // A minimum only: words beyond it are ignored. Polygons, polylines and texts compare their
    // exact length as well, since their size follows from a count they carry.
    const auto need = [&](std::uint32_t words) -> std::optional<std::string> {
      if (n < words) return "record " + std::to_string(function) + " of " + std::to_string(n) + " parameter words";
      return std::nullopt;
    };
    switch (function) {
      case 0x0103: if (auto e = need(1)) return e; w_.map_mode = signed_word(p); break;
      case 0x0102: if (auto e = need(1)) return e; w_.background_mode = signed_word(p); break;
      case 0x012E: if (auto e = need(1)) return e; w_.text_align = signed_word(p); break;
      // The parameters hold y before x, so x is taken from the second word. The extent and the
      // position of a text are stored the same way round, while the points of a polygon have x
      // first.
      case 0x020B: if (auto e = need(2)) return e; w_.window_origin = {signed_word(p + 2), signed_word(p)}; break;
      case 0x020C: if (auto e = need(2)) return e; w_.window_extent = {signed_word(p + 2), signed_word(p)}; break;
      case 0x0209: if (auto e = need(2)) return e; text_colour_ = dword(p); break;
      case 0x02FA: {
        if (auto e = need(5)) return e;
        // The width is a point of two words; its second word, at p + 4, is skipped, which puts the
        // colour at p + 6.
        Object o{ObjectKind::pen, {word(p), signed_word(p + 2), dword(p + 6)}, {}, {}};
        return create(o);
      }
      case 0x02FC: {
        if (auto e = need(4)) return e;
        if (word(p) != 0) return "brush style " + std::to_string(word(p));
        Object o{ObjectKind::brush, {}, {dword(p + 2)}, {}};
        return create(o);
      }
      case 0x02FB: {
        if (auto e = need(9)) return e;
        Object o{ObjectKind::font, {}, {}, {signed_word(p), signed_word(p + 4)}};
        return create(o);
      }
      case 0x012D: {
        if (auto e = need(1)) return e;
        const std::uint16_t slot = word(p);
        if (slot >= table_.size() || !table_[slot]) return "selection of object " + std::to_string(slot);
        const Object& o = *table_[slot];
        // The attributes are copied out of the table, so deleting the object later, or reusing its
        // slot, leaves the current pen, brush or font as it was.
        if (o.kind == ObjectKind::pen) pen_ = o.pen;
        if (o.kind == ObjectKind::brush) brush_ = o.brush;
        if (o.kind == ObjectKind::font) font_ = o.font;
        break;
      }
      case 0x01F0: {
        if (auto e = need(1)) return e;
        const std::uint16_t slot = word(p);
        if (slot >= table_.size() || !table_[slot]) return "deletion of object " + std::to_string(slot);
        // The slot is emptied but stays in the table, so the numbers of the other objects do not
        // shift and create can fill it again.
        table_[slot].reset();
        break;
      }
      case 0x0324:
      case 0x0325: {
        if (auto e = need(1)) return e;
        const std::uint16_t count = word(p);
        // One word for the count and two per point: a triangle needs exactly 7.
        if (n != 1u + 2u * count) return "point count " + std::to_string(count) + " in " + std::to_string(n) + " words";
        WmfShape s;
        s.kind = function == 0x0324 ? WmfShapeKind::polygon : WmfShapeKind::polyline;
        for (std::uint16_t i = 0; i < count; ++i) s.points.push_back({signed_word(p + 2 + 4 * i), signed_word(p + 4 + 4 * i)});
        // A polygon is known by its fill and a polyline by its stroke; the pen's own colour is
        // kept beside it, for a polygon's outline.
        s.colour = s.kind == WmfShapeKind::polygon ? brush_.colour : pen_.colour;
        // Style 5 is the null pen, which draws no outline.
        s.null_pen = pen_.style == 5;
        s.pen_width = pen_.width;
        s.pen_colour = pen_.colour;
        w_.shapes.push_back(std::move(s));
        break;
      }
      case 0x0521: {
        if (auto e = need(1)) return e;
        const std::uint16_t length = word(p);
        // An odd text is padded to a whole word: 5 bytes take 3 words, with the length and the
        // position 6 in all, and the position then starts 8 bytes after p.
        if (n != 1u + (length + 1u) / 2u + 2u) return "text of " + std::to_string(length) + " bytes in " + std::to_string(n) + " words";
        WmfShape s;
        s.kind = WmfShapeKind::text;
        s.text = std::string(bytes_.substr(p + 2, length));
        const std::size_t xy = p + 2 + 2 * ((length + 1u) / 2u);
        s.points = {{signed_word(xy + 2), signed_word(xy)}};
        s.colour = text_colour_;
        s.font_height = font_.height;
        s.escapement = font_.escapement;
        w_.shapes.push_back(std::move(s));
        break;
      }
      default: break;  // other records draw nothing we know
    }
    return std::nullopt;
  }

  // Into the lowest free slot, which the header must have counted.
  std::optional<std::string> create(const Object& o) {
    auto free = std::find_if(table_.begin(), table_.end(), [](const auto& s) { return !s; });
    // The table grows only when no slot is free, so its size is the largest number of objects that
    // were alive at once.
    if (free == table_.end()) free = table_.insert(table_.end(), std::nullopt);
    *free = o;
    w_.peak_objects = std::max(w_.peak_objects, static_cast<std::uint16_t>(table_.size()));
    if (table_.size() > w_.objects)
      return "object " + std::to_string(table_.size()) + " beyond the header's " + std::to_string(w_.objects);
    return std::nullopt;
  }

  std::string_view bytes_;
  WmfPicture w_;
  std::vector<std::optional<Object>> table_;
  Pen pen_;
  Brush brush_;
  Font font_;
  std::uint32_t text_colour_ = 0;
};

}  // namespace

WmfPicture read_wmf(std::string_view bytes) { return Walker(bytes).read(); }

// Expects device units with y growing upward, so y is turned about the window's lower edge: with
// origin 0 and extent 600, a point at 100 lands at 500.
PrimitiveList wmf_primitives(const WmfPicture& picture) {
  const auto rgb = [](std::uint32_t c) {
    // The lowest byte is red, then green, then blue: 0x0000FF gives 1, 0, 0.
    return Rgb{static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>(c >> 8 & 0xFF) / 255.0f,
               static_cast<float>(c >> 16 & 0xFF) / 255.0f};
  };
  const float height = static_cast<float>(picture.window_origin.y + picture.window_extent.y);
  PrimitiveList out;
  for (const WmfShape& s : picture.shapes) {
    Primitive p;
    p.kind = s.kind == WmfShapeKind::polyline  ? PrimitiveKind::polyline
             : s.kind == WmfShapeKind::polygon ? PrimitiveKind::polygon
                                               : PrimitiveKind::text;
    for (const WmfPoint& q : s.points) p.points.push_back({static_cast<float>(q.x), height - static_cast<float>(q.y)});
    p.colour = rgb(s.colour);
    p.line_width = static_cast<float>(s.pen_width);
    p.text = cp1252_to_utf8(s.text);
    // A font height may be negative in a metafile, where the sign tells letter height from cell
    // height; only its size is kept.
    p.char_height = static_cast<float>(std::abs(s.font_height));
    // The escapement counts tenths of a degree: 900 becomes 90.
    p.angle = static_cast<float>(s.escapement) / 10.0f;
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace kit::graphics
