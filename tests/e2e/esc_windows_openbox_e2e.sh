#!/usr/bin/env bash
# The Esc cases of esc_windows_e2e.sh under a window manager (openbox), which
# moves the focus between the program's windows itself.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_openbox
source "$(dirname "$0")/esc_windows.sh"
echo "esc windows openbox e2e passed"
