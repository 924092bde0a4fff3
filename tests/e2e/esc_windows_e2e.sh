#!/usr/bin/env bash
# Esc typed into the first-run help, the F1 help, the options dialog, the help
# button's menu and the picture-count list closes that window and never the
# board; Esc on the board then ends the program with the settings written.
source "$(dirname "$0")/lib.sh"
start_xvfb
source "$(dirname "$0")/esc_windows.sh"
echo "esc windows e2e passed"
