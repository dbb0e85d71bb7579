#pragma once
// The steps of one editor event; handle_graphic_edit_event runs them in
// their order.
#include <cstdint>

// ---- Opening, selectors and closing ----
// Open event: takes the snapshot, sets up the side panel and defines the
// frame's move callback again.
void take_edit_snapshot();
// The entries with serials after..last were recorded by an event of the
// editor.
void note_editor_entries(std::int32_t after, std::int32_t last);
// After an event of the editor's own that inserts or deletes points: the
// counts it leaves are no renumbering by the pages.
void note_editor_counts();
// After every event of the editor: the picture and selection its side
// panel was set up for.
void note_edit_panel();
// The page combo: switches the picture and the main notebook page.
void switch_edit_page();
// The sub-page combo: switches the layer, profile, area or point set (and
// opens an area's soil-improvement dialog on "Bodenverbess.").
void switch_edit_subpage();
// "abbrechen": the question and, on yes, the editor's changes since the
// snapshot taken back, the snapshot written back and the editor closed.
void cancel_graphic_edit();
// "OK": the editor closed with every change kept.
void confirm_graphic_edit();
// Rebuilds the edit points and redraws the picture with its markers in the
// zoomed window.
void refresh_graphic_edit();
// Removes the move callback, hides the editor, drops its snapshot and
// redraws the picture beside the input pages.
void close_graphic_edit_window();

// ---- Pointer gestures and icons ----
void press_edit_point();
// Only while a point is dragged.
void drag_edit_point();
// The release (event becomes edit_event_refresh) or else the pan.
void release_edit_point(std::int32_t& event);
// Returns false when a message ended the call; else the event is
// edit_event_refresh after a delete, and unchanged after an armed insert.
bool take_insert_delete_icon(std::int32_t& event);
// With a point selected: the last undo group taken back, event becomes
// edit_event_refresh.
void take_undo_icon(std::int32_t& event);

// ---- Typed values and the display ----
// Entry 1 or 2: the typed coordinate of the selected point.
void take_typed_coordinate(std::int32_t entry_number);
// Entries 3 and 4 (only the event of one of them changes anything).
void take_typed_values(std::int32_t event);
// The selected point's values in the entries and the main window's table;
// on the areas plan the page of its area comes to the front, unless the
// display follows what a page chose.
void show_selected_edit_point(bool area_page_to_front = true);
