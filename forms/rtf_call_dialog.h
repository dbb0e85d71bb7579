#pragma once
// Builds the dialog "Rtf-Datei Aufruf" once at start-up, hidden, in its
// start state: default call on, the command widgets greyed
// (rtf_call_dialog_widgets).
void build_rtf_call_dialog();
