#!/usr/bin/env bash
# The exhibit run as a user sees it: `FB2400 --demo 1` on a screen of its own
# (Xvfb and openbox), with the sample settings and a short dwell, must leave
# the first stop for the second, run the route to its end and come round to
# the first stop again; a key on the console then ends it, and the board
# stays where it was.
# Usage: demo-screen.sh BIN_DIR SAMPLES_DIR SCREENSHOWS
set -euo pipefail
bin=$1 samples=$2 screenshows=$3
fail() { echo "demo-screen: $*" >&2; exit 1; }
# shellcheck source=../screen-session.sh
source "$(dirname "$0")/../screen-session.sh"
# A dwell of a second and a half a stop.
mkdir -p "$XDG_CONFIG_HOME/FB2400"
printf '[ExhibitRun]\nDwell=1.5\n' > "$XDG_CONFIG_HOME/FB2400/service.ini"
for s in 1 2; do
  "$work/bin/boardshot" --route 1 --section $s --fare-folder "$samples" --out "$work/expected" > /dev/null \
    || fail "boardshot cannot draw route 1"
done

start_program --demo 1
board=$(wait_window '型番:FB2400$' 120) || fail "no board: $(program_state)"
panel=$(wait_window '^集中操作盤$' 120) || fail "no console: $(program_state)"
eval "$(xdotool getwindowgeometry --shell "$board")"
# shellcheck disable=SC2153  # X and Y come from xdotool
shows() { "$screenshows" "$work/expected/1-00$1.png" "$X" "$Y" "$2" "$work/seen.png" > /dev/null 2>&1; }

shows 2 60000 || fail "the run did not come to the second stop"
# From the second stop on to the end and round: the first stop again.
shows 1 180000 || fail "the run did not come round to the first stop again"
xdotool windowactivate --sync "$panel"
xdotool key Right
# Ended: the board stays at the first stop, where the run (its greeting
# and the next line with their chimes) would have gone on within 8 s.
if shows 2 15000; then fail "the run went on after a key"; fi
shows 1 1000 || fail "the board left the first stop after the run ended"
kill -0 "$program_pid" || fail "the program ended: $(program_state)"
echo "demo-screen: route 1 run to its end and round again on the screen; a key ended it"
