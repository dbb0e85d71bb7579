/*
 * Shows the notice of a newer program version and handles its buttons. The dialog has to be built
 * first, because the run loop uses the handles stored in the shared widget record. That loop
 * compares each reported callback number with those handles and leaves only on closing, on -1 or
 * after a download. Both web buttons read their address from the registry at the moment of the
 * click, so a changed setting takes effect without a restart.
 */
#include "shell/new_version_dialog.h"

#include <cctype>
#include <string>

#include "common/fixed_text.h"
#include "common/settings.h"
#include "common/text_utils.h"
#include "forms/dialog_frames.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/commands.h"
#include "kit/system/registry.h"
#include "shell/program_end.h"

namespace {

using std::int32_t;

int32_t create_button(int32_t panel, int32_t x, int32_t y, int32_t width, std::string_view label) {
  const int32_t button = GMCREATEPUSHBUTTON(panel, x, y, width, 25, cp1252(label));
  // The button's own handle is its callback number, which lets the run loop compare the reported
  // number directly with the stored handles.
  GMDEFINECALLBACK(button, button);
  return button;
}

// The address kept in the registry value; empty when it is not set.
std::string address_setting(std::string_view value_name) {
  FixedText<512> address;
  int32_t type = 0;
  int32_t status = 0;
  GENQREGISTRYVALUE(0, registry_key, value_name, type, address, status);
  return status == 0 ? address.str() : std::string();
}

// The address goes to the browser as one argument, whatever it holds.
void open_address(const std::string& address) {
  if (!address.empty()) kit::start_program({"explorer", address});
}

}  // namespace

std::string download_file_name(std::string_view v) {
  const auto digit = [&](std::size_t i) { return std::isdigit(static_cast<unsigned char>(v[i])) != 0; };
  // The length test must stay first: it stops the evaluation before a shorter text is indexed out
  // of range.
  if (v.size() != 7 || !digit(0) || v[1] != '.' || !digit(2) || !digit(3) || v[4] != '.' || !digit(5) ||
      !digit(6))
    return {};
  // Only the two pairs after the dots enter the name: "9.12.05" gives "12" and "05", hence
  // "vaxo1205.exe". The leading digit is checked but not used.
  return "vaxo" + std::string(v.substr(2, 2)) + std::string(v.substr(5, 2)) + ".exe";
}

void build_new_version_dialog() {
  NewVersionDialogWidgets& w = new_version_dialog_widgets;
  create_dialog_frame(w.dialog, w.panel, 200, 200, 520, 150, frame_fixed, "Neue Programmversion", "aqvd");
  w.version_entry = GMCREATETEXTENTRY(w.panel, 10, 10, 500, 25, " ", 80, text_display_only);
  w.skip_toggle = GMCREATETOGGLEBUTTON(
      w.panel, 10, 45, 500, 25, cp1252("Diese Nachricht für obige Programmversion nicht mehr anzeigen."), 0);
  GMDEFINECALLBACK(w.skip_toggle, w.skip_toggle);
  w.close_button = create_button(w.panel, 10, 110, 150, "Fenster Schließen");
  w.information_button = create_button(w.panel, 170, 110, 170, "Informationen zur Programmversion");
  w.download_button = create_button(w.panel, 350, 110, 160, "Download neue Programmversion");
}

void run_new_version_dialog(std::string_view version) {
  NewVersionDialogWidgets& w = new_version_dialog_widgets;
  GMDRAWWINDOW(w.dialog);
  FixedText<80> line;
  line.assign("Version: " + std::string(version.substr(0, 7)));
  GMSETTEXTSETTING(w.version_entry, line.view());
  int32_t action = 0;
  for (;;) {
    const int32_t id = GMACTION(action);
    // -1: the program is being closed, or nobody can answer the dialog.
    if (id == w.close_button || id == -1) break;
    if (id == w.skip_toggle) {
      // Read at every click, so the shared value is already current whichever way the dialog ends.
      GMENQTOGGLESWITCH(w.skip_toggle, skip_version_notice);
    } else if (id == w.information_button) {
      open_address(address_setting(version_information_value));
    } else if (id == w.download_button) {
      const std::string folder = address_setting(version_download_value);
      const std::string file = download_file_name(version);
      // A version of another form also leaves the dialog open without action. The test also
      // protects folder.back() below, which needs a non-empty text.
      if (folder.empty() || file.empty()) continue;
      GMDISPLAYINFOBOX("Download", cp1252("Führen Sie die Datei aus, die herunter geladen wird."));
      open_address(folder + (folder.back() == '/' ? "" : "/") + file);
      // The return below bypasses the removal after the loop, so the window is taken away here,
      // before the program end is requested.
      GMREMOVEWINDOW(w.dialog);
      // The end goes through the exit sequence, which asks about unsaved input.
      request_program_end(ExitStatus::ok);
      return;
    }
  }
  GMREMOVEWINDOW(w.dialog);
}
