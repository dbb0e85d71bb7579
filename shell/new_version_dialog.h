#pragma once
// The notice of a newer program version: a dialog built hidden at start-up
// and run in a loop of its own while it is shown.
#include <cstdint>
#include <string>
#include <string_view>

struct NewVersionDialogWidgets {
  std::int32_t dialog;
  std::int32_t panel;  // fills the dialog; parent of the other widgets
  std::int32_t version_entry;
  std::int32_t skip_toggle;  // "nicht mehr anzeigen" for the version shown
  std::int32_t close_button;
  std::int32_t information_button;
  std::int32_t download_button;
};

inline NewVersionDialogWidgets new_version_dialog_widgets;

// The toggle as the user left it: 1 the version shown is not to be named
// again, 0 it is.
inline std::int32_t skip_version_notice = 0;

// Registry values under "software\Kolvane" with the page about a version
// and the folder of the downloads. Both are blank unless an administrator
// sets them; a blank one makes its button do nothing, so that nothing
// reaches the network by default.
inline constexpr std::string_view version_information_value = "VersionInfoAddress";
inline constexpr std::string_view version_download_value = "VersionDownloadAddress";

void build_new_version_dialog();

// version: "d.dd.dd". Returns when the user closes the dialog, or after the
// download, which asks for the end of the program (shell/program_end.h).
void run_new_version_dialog(std::string_view version);

// The name of the file of a version in the download folder ("9.01.02":
// "vaxo0102.exe"); empty when the version is not of the form d.dd.dd.
std::string download_file_name(std::string_view version);
