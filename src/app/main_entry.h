#pragma once

// The program's entry: settles the program-wide values, shows the board and
// runs the event loop until the board closes.
int Main(int argc, char **argv);
