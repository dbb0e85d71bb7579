#pragma once
// Builds the export dialog once at start-up, hidden (export_dialog_widgets).
void build_export_dialog();
