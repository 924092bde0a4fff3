# shellcheck shell=bash
# What the copy and kill tests share: a temporary folder, the programs' headless
# environment, the bundled collection's files, a program slowed by the shim and
# killed at a point, the next start that clears what the kill left, a folder's
# bytes. Source it; SOURCE_DIR names the source tree.
: "${SOURCE_DIR:?SOURCE_DIR names the source tree}"

T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A program with its collection beside it.
PROGRAM=$T/program
WORDS=$PROGRAM/Parole
# An installed program and the user's collection.
PREFIX=$T/prefix
BUNDLED=$PREFIX/share/bolmarindo/Parole
USER_APP=$T/home/.local/share/bolmarindo
USER_WORDS=$USER_APP/Parole

WAIT_STEP=0.01
WAIT_STEPS=2000

mkdir -p "$T/home" "$T/runtime" "$T/config"
chmod 700 "$T/runtime"
run_env=(env HOME="$T/home" XDG_DATA_DIRS="$T/nothing" XDG_CONFIG_HOME="$T/config"
         XDG_RUNTIME_DIR="$T/runtime" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy)

# content_file NAME: the full path of the bundled file of that name, in the
# words folder itself or in a lesson.
content_file() {
  find "$SOURCE_DIR/content/Parole" -maxdepth 2 -type f -name "$1" | head -1
}

# content_names PATTERN: the names of the bundled files matching it, sorted.
content_names() {
  find "$SOURCE_DIR/content/Parole" -maxdepth 2 -type f -name "$1" -printf '%f\n' | LC_ALL=C sort
}

# folder_bytes DIR [FIND_TESTS... -o]: every entry of DIR by its path and type,
# and every file by its bytes; FIND_TESTS (ending in -prune -o) leave a part out.
folder_bytes() {
  local dir=$1
  shift
  [ -d "$dir" ] || { echo missing; return; }
  (cd "$dir" && find . -mindepth 1 "$@" -printf '%P %y\n' | LC_ALL=C sort &&
   find . "$@" -type f -exec md5sum {} + | LC_ALL=C sort)
}

stop() {
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# kill_slowed WHEN CONDITION MUST_CATCH WHAT COMMAND...: runs COMMAND with the shim
# $shim slowing each write by $SLOW_WRITES_US and each rename by $SLOW_RENAMES_US,
# and kills it with SIGKILL once CONDITION holds; had it to be caught, ending
# first fails. Its output goes to $T/WHAT.log.
kill_slowed() {
  local when=$1 condition=$2 must_catch=$3 what=$4
  shift 4
  "${run_env[@]}" LD_PRELOAD="$shim" SLOW_WRITES_US="$SLOW_WRITES_US" SLOW_RENAMES_US="$SLOW_RENAMES_US" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    "$@" >"$T/$what.log" 2>&1 &
  local pid=$! i caught=0
  for ((i = 0; i < WAIT_STEPS; i++)); do
    if eval "$condition"; then caught=1; break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep "$WAIT_STEP"
  done
  stop "$pid"
  [ "$caught" = 1 ] || [ "$must_catch" = no ] || fail "$when: the $what ended before the kill ($(cat "$T/$what.log"))"
}

# during_slowed WHAT CONDITION STARTER COMMAND...: runs COMMAND slowed by the
# shim as kill_slowed does and, once CONDITION holds, STARTER, a start that
# clears what killed copies left; COMMAND must still be running when STARTER is
# done, and must then complete. Its output goes to $T/WHAT.log.
during_slowed() {
  local what=$1 condition=$2 starter=$3
  shift 3
  "${run_env[@]}" LD_PRELOAD="$shim" SLOW_WRITES_US="$SLOW_WRITES_US" SLOW_RENAMES_US="$SLOW_RENAMES_US" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    "$@" >"$T/$what.log" 2>&1 &
  local pid=$! i
  for ((i = 0; i < WAIT_STEPS; i++)); do
    eval "$condition" && break
    kill -0 "$pid" 2>/dev/null || fail "the $what ended before $starter ($(cat "$T/$what.log"))"
    sleep "$WAIT_STEP"
  done
  $starter
  kill -0 "$pid" 2>/dev/null || fail "the $what ended before $starter was done"
  wait "$pid" || fail "the $what failed while $starter ran: $(cat "$T/$what.log")"
}

# start_game_until GAME LISTING: starts the game, which clears what kills left
# early, and stops it once the command LISTING lists nothing.
start_game_until() {
  local game=$1 listing=$2
  "${run_env[@]}" "$game" >"$T/game.log" 2>&1 &
  local pid=$! i
  for ((i = 0; i < WAIT_STEPS; i++)); do
    [ -z "$($listing)" ] && break
    sleep "$WAIT_STEP"
  done
  stop "$pid"
}

# staged_files: the files in the first staging folder the test's staging_folders
# lists, down to $STAGING_DEPTH; -1 while there is none.
staged_files() {
  local dir
  dir=$(staging_folders | head -1)
  [ -n "$dir" ] && find "$dir" -mindepth 1 -maxdepth "$STAGING_DEPTH" -type f | wc -l || echo -1
}

# staging_points FILES WHAT IN_PLACE STARTED DELAY...: the kill points, each
# "WHEN|CONDITION|MUST_CATCH|STARTER", of a staged WHAT of FILES files, into the
# array points: while staging, once the condition IN_PLACE holds, and each
# DELAY seconds after the condition STARTED holds.
staging_points() {
  local files=$1 what=$2 in_place=$3 started=$4 delay
  shift 4
  points=(
    "as the staging folder appears|[ -n \"\$(staging_folders)\" ]|yes|own_start"
    "after the first file|[ \"\$(staged_files)\" -ge 1 ]|yes|game_start"
    "half-way|[ \"\$(staged_files)\" -ge $((files / 2)) ]|yes|own_start"
    "with every file staged|[ \"\$(staged_files)\" -ge $files ]|yes|game_start"
    "once the $what is in place|$in_place|no|own_start"
  )
  for delay; do
    points+=("${delay}s into the $what|$started && sleep $delay|no|own_start")
  done
}

# kill_at_points POINT...: at each point the test's kill_when kills a staged
# copy, then its STARTER (the test's own_start or game_start) must remove the
# half staging and leave what check_whole accepts; each starter must have had
# a half staging to remove at least once.
kill_at_points() {
  local point when condition must_catch starter
  local -A cleared=([own_start]=0 [game_start]=0)
  for point in "$@"; do
    IFS='|' read -r when condition must_catch starter <<<"$point"
    kill_when "$when" "$condition" "$must_catch"
    [ -n "$(staging_folders)" ] && cleared[$starter]=$((cleared[$starter] + 1))
    $starter
    [ -z "$(staging_folders)" ] || fail "$when: $starter left $(staging_folders)"
    check_whole "$when, after $starter"
  done
  for starter in own_start game_start; do
    [ "${cleared[$starter]}" -gt 0 ] || fail "no kill left a half staging for $starter to remove"
  done
  echo "half stagings removed by the next start: ${cleared[own_start]} by its own, ${cleared[game_start]} by the game's"
}
