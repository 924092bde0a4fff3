#pragma once

// X sends a release and a press for every repeat of a held key, and Qt cannot
// always tell those from real ones (it guesses from the next queued event).
// Asks X to send repeats as presses only, so that a held key ends with its one
// release. Does nothing off X.
void sendHeldKeysAsOnePress();
