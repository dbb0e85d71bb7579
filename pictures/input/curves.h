#pragma once
// Pictures of the soil layers and profiles beside the input pages: each
// draws into the frame of kind 5 and leaves the flush to the caller.

// Picture 1: the compression curves of the selected layer.
void draw_compression_curves();
// Picture 3: the selected profile in elevation.
void draw_profile_elevation();
