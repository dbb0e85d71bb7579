// Every picture and group that the program hands to show_picture must be in
// the installed picture library: a missing picture leaves the help frame
// empty, a missing group never turns red, and neither shows up until a user
// touches that field.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "kit/system/files.h"

namespace {

// One row of the table that ties a picture and group to the place in the program that shows them.
// The test does not read the program's sources, so a new or changed call is checked only once its
// row here is added or adapted.
struct LibraryCall {
  int picture;
  int group;  // as the caller passes it: group - 1 of the file turns red, 0 none
  // Used only in the failure text, to tell which field of the program would be affected.
  const char* caller;
};

// Groups that are data values list every value they can take.
constexpr LibraryCall library_calls[] = {
    {17, 0, "task reader, calculate command, page Texte, method combo"},
    {1, 0, "page Texte, project title"},
    {1, 1, "page Netz, triangle table"},
    {17, 1, "stress ratio entry, page Ausgabe, vorige Koten übernehmen"},
    {18, 1, "page Schichten, layer name, page Listen layer names"},
    {19, 1, "layer unit weight, page Listen values column 1"},
    {19, 2, "layer buoyant unit weight, page Listen values column 2"},
    {20, 1, "layer stiffness kinds 1 and 3"},
    {20, 2, "layer stiffness kind 2"},
    {21, 1, "Es for loading, page Listen values column 3 of kind 1"},
    {21, 2, "Es for unloading, page Listen values column 4 of kind 1"},
    {21, 3, "page Listen values column 5 of kind 1"},
    {39, 1, "E for loading, page Listen values column 3 of kind 3"},
    {39, 2, "E for unloading, page Listen values column 4 of kind 3"},
    {39, 3, "Poisson ratio entry, page Listen values column 5 of kind 3"},
    {22, 1, "loading curve table, column Sigma"},
    {22, 2, "loading curve table, column Epsilon"},
    {23, 1, "unloading curve table, column Sigma"},
    {23, 2, "unloading curve table, column Epsilon"},
    {24, 1, "page Profile, profile name"},
    {25, 1, "profile x entry, page Listen level overview row 1"},
    {25, 2, "profile y entry, page Listen level overview row 2"},
    {26, 1, "levels downwards: GW nach"},
    {26, 2, "levels downwards: GW vor"},
    {26, 3, "levels downwards: GOK"},
    {27, 1, "levels downwards: layer bottoms"},
    {33, 1, "elevations: GW nach"},
    {33, 2, "elevations: GW vor"},
    {33, 3, "elevations: GOK"},
    {28, 1, "z mode combo, z mode 1"},
    {28, 2, "z mode combo, z mode 2; elevations: layer bottoms"},
    {28, 3, "NN level entry"},
    {31, 0, "soil improvement combo and text"},
    {12, 1, "strip width entry"},
    {3, 1, "page Flächen, rectangle table columns 1 and 5"},
    {3, 2, "rectangle table column 3"},
    {3, 3, "rectangle table columns 2 and 4"},
    {3, 4, "rectangle table column 6"},
    {3, 5, "rectangle table column 7"},
    {3, 6, "rectangle table column 8"},
    {3, 7, "rectangle table column 9"},
    {30, 10, "rectangle table beyond the last column"},
    {4, 1, "circle table column 4, circle sub-page"},
    {4, 2, "circle table column 5"},
    {4, 3, "circle table column 6"},
    {4, 4, "circle table column 2"},
    {4, 5, "circle table column 1"},
    {4, 6, "circle table column 3"},
    {36, 10, "circle table beyond the last column"},
    {6, 1, "step table and page Schritte: kinds 1 and 2"},
    {6, 2, "step table and page Schritte: kinds 5 and 6"},
    {6, 3, "step table and page Schritte: kinds 3 and 4"},
    {7, 1, "step rectangle loads column 1, step page of a load step"},
    {7, 2, "step rectangle loads column 2"},
    {7, 3, "step rectangle loads column 3"},
    {7, 4, "step rectangle loads column 4"},
    {40, 1, "step triangular loads column 1"},
    {40, 3, "step triangular loads column 2"},
    {40, 4, "step triangular loads column 3"},
    {8, 1, "step circle loads, step page without rectangles"},
    {9, 0, "step page of an unloading step, flag not yet set"},
    {9, 1, "unloading cell of an enclosing area: ja"},
    {9, 2, "unloading cell of an enclosing area: nein"},
    {10, 0, "step page of an unloading step, flag not yet set"},
    {10, 1, "unloading cell of an area enclosing none: ja"},
    {10, 2, "unloading cell of an area enclosing none: nein"},
    {11, 1, "page Auswertung, point table column 1"},
    {11, 2, "point table column 2"},
    {11, 3, "point table column 3"},
    {11, 4, "point table column 4"},
    {11, 5, "point table column 5"},
    {13, 1, "area stiffness combo, isoline table column 5"},
    {13, 2, "isoline table columns 1 to 4"},
    {29, 1, "sections parallel to y"},
    {29, 2, "sections parallel to x, sections sub-page"},
    {34, 9, "Es-E converter, column table column 2"},
    {32, 0, "improvement button of either area kind"},
    {32, 1, "rectangle fill modulus for loading"},
    {32, 2, "rectangle fill modulus for unloading"},
    {32, 3, "rectangle fill toggle"},
    {32, 5, "rectangle fill top"},
    {32, 6, "rectangle fill bottom"},
    {32, 7, "rectangle fill unit weight"},
    {32, 8, "rectangle fill buoyant unit weight"},
    {32, 9, "rectangle fill Poisson ratio"},
    {34, 1, "rectangle column count"},
    {34, 2, "rectangle widening 1-2"},
    {34, 3, "rectangle widening 2-3"},
    {34, 4, "rectangle widening 3-4"},
    {34, 5, "rectangle widening 4-1"},
    {34, 6, "column table column 1"},
    {34, 7, "rectangle column head"},
    {34, 8, "rectangle column foot"},
    {34, 10, "column table column 3"},
    {34, 11, "column table column 5"},
    {34, 12, "column table column 6"},
    {34, 13, "column table column 4"},
    {34, 14, "column table column 7"},
    {34, 15, "overburden toggle of either area kind"},
    {43, 1, "column kind combo, kind 1"},
    {42, 1, "column kind combo, kind 2"},
    {41, 1, "column kind combo, kind 3"},
    {44, 0, "edge share entry of either area kind"},
    {37, 1, "circle fill unit weights and modulus for loading"},
    {37, 2, "circle fill modulus for unloading"},
    {37, 3, "circle fill toggle"},
    {37, 5, "circle fill top"},
    {37, 6, "circle fill bottom"},
    {37, 9, "circle fill Poisson ratio"},
    {38, 1, "circle column count"},
    {38, 2, "circle column head"},
    {38, 3, "circle column foot"},
    {38, 4, "circle widening"},
};

// Picture number -> the file's group numbers, read the way the library
// reader walks the records: the aspect record after PICT, the point records
// after POLY and LINE and the text record after TEXT are not keywords.
std::map<int, std::set<int>> installed_pictures() {
  // A file that cannot be opened gives an empty map, not an error; the test checks for that before
  // it looks at single pictures.
  std::ifstream in(kit::program_folder() / "vaxo.stg", std::ios::binary);
  std::map<int, std::set<int>> pictures;
  // Points at the group set of the picture being read, null until the first PICT. It stays valid
  // while further pictures are added, because inserting into a std::map does not move its
  // elements.
  std::set<int>* current = nullptr;
  std::string line;
  // Reads a whole number from columns counted from 1, both ends included, so field(6, 10) takes
  // the five characters from index 5. A blank field or a line too short to reach it counts as 0;
  // other text without a leading number makes std::stoi throw. The lambda holds the line by
  // reference and therefore sees the record read last.
  const auto field = [&line](std::size_t from, std::size_t to) {
    const std::string s = line.size() >= from ? line.substr(from - 1, to - from + 1) : std::string();
    return s.find_first_not_of(' ') == std::string::npos ? 0 : std::stoi(s);
  };
  // Number of records still to pass over because they belong to the element before them.
  int skip = 0;
  while (std::getline(in, line)) {
    // Binary mode leaves the carriage return in place. In a short line it would make a blank field
    // look filled, and std::stoi would then throw instead of the field giving 0.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Must come before the keyword test: a text record whose content starts with PICT or GRUP
    // would otherwise be taken for an element.
    if (skip > 0) {
      --skip;
      continue;
    }
    const std::string keyword = line.substr(0, 4);
    if (keyword == "PICT") {
      const int number = field(6, 10);
      // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
      // returns a value. After a duplicate the reading goes on, and the groups of both pictures
      // end up in one set.
      EXPECT_EQ(pictures.count(number), 0u) << "picture " << number << " given twice";
      current = &pictures[number];
      skip = 1;
    } else if (keyword == "GRUP" && current) {
      // Numbers are stored as the file gives them, without the shift by one that the callers'
      // numbers have. A repeated group number leaves the set unchanged.
      current->insert(field(6, 10));
    } else if (keyword == "POLY" || keyword == "LINE") {
      // The count in columns 6-10 is the number of point records that follow: "POLY     3     1"
      // passes over three lines.
      skip = field(6, 10);
    } else if (keyword == "TEXT") {
      // The text record follows even when the text is blank, so it is passed over without a look
      // at its content.
      skip = 1;
    }
  }
  return pictures;
}

// Reads the library once and then checks each row of the table against it, reporting every gap in
// a single run.
TEST(LibraryPicturesData, EveryShownPictureAndGroupIsInTheLibrary) {
  const auto pictures = installed_pictures();
  // Fatal, because without a readable library each row would fail and bury the real cause; the
  // message shows the path that was tried.
  ASSERT_FALSE(pictures.empty()) << kit::program_folder() / "vaxo.stg";
  for (const LibraryCall& call : library_calls) {
    const auto it = pictures.find(call.picture);
    if (it == pictures.end()) {
      ADD_FAILURE() << "picture " << call.picture << " (" << call.caller << ") is not in the library";
      // There is no entry to look for groups in, so the iterator must not be used; the remaining
      // rows are still checked.
      continue;
    }
    // Group 0 asks for the picture alone, so for {17, 0} it is enough that picture 17 exists.
    if (call.group > 0) {
      // Callers count one higher than the file: {3, 7} needs group 6 of picture 3, and {34, 15}
      // needs group 14 of picture 34. The message names the file's number, the one to search for
      // in the library.
      EXPECT_EQ(it->second.count(call.group - 1), 1u)
          << "picture " << call.picture << " has no group " << call.group - 1 << " for " << call.caller;
    }
  }
}

}  // namespace
