#pragma once
// The graphic editor's window "Graphik bearbeiten", built hidden at start-up.
void create_graphic_edit_dialog();
