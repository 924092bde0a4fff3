#pragma once

// The picture files the game deals and flies, as a file-list pattern.
inline constexpr const char *PicturePattern = "*.gif;*.bmp;*.wmf;*.emf";
