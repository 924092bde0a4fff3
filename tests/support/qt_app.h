#pragma once

// Makes sure a QApplication exists for widget tests (offscreen platform).
void ensureApplication();
