#!/usr/bin/env bash
# The simulator worked from outside, as a user sees it: started with
# --listen on a screen of its own (Xvfb and openbox), `lumika-remote route 1`
# and `step` must put the sample route's second stop on the board as boardshot
# draws it; the token file is the owner's alone, and a wrong token is refused
# and appears in no log.
# Usage: remote-screen.sh BIN_DIR SAMPLES_DIR SCREENSHOWS
set -euo pipefail
bin=$1 samples=$2 screenshows=$3
fail() { echo "remote-screen: $*" >&2; exit 1; }
# shellcheck source=../screen-session.sh
source "$(dirname "$0")/../screen-session.sh"
"$work/bin/boardshot" --route 1 --section 2 --fare-folder "$samples" --out "$work/expected" > /dev/null \
  || fail "boardshot cannot draw route 1"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

start_program --listen "$port"
board=$(wait_window '型番:FB2400$' 120) || fail "no board: $(program_state)"
prefs=$XDG_CONFIG_HOME/FB2400/remote.ini
for _ in $(seq 300); do [ -s "$prefs" ] && break; sleep 0.1; done
[ "$(stat -c %a "$prefs")" = 600 ] || fail "$prefs is not the owner's alone"
token=$(sed -n 's/^token=//p' "$prefs")
[ ${#token} -eq 32 ] || fail "no token in $prefs"

cli="$work/bin/lumika-remote --port $port"
for _ in $(seq 300); do $cli back 2> "$work/first.log" && break; grep -q "not possible now" "$work/first.log" && break; sleep 0.1; done
$cli route 1 || fail "route 1 refused"
$cli step || fail "step refused"
eval "$(xdotool getwindowgeometry --shell "$board")"
# shellcheck disable=SC2153  # X and Y come from xdotool
"$screenshows" "$work/expected/1-002.png" "$X" "$Y" 60000 "$work/seen.png" \
  || fail "the second stop of route 1 is not on the board"

# A wrong token: refused, and neither token in what the program wrote.
wrong=$work/wrong.ini
sed 's/^token=.*/token=0123456789abcdef0123456789abcdef/' "$prefs" > "$wrong"
if $cli --prefs "$wrong" step 2> "$work/wrong.log"; then fail "a wrong token was obeyed"; fi
grep -q "wrong token" "$work/wrong.log" || fail "the refusal does not say why: $(cat "$work/wrong.log")"
sleep 0.3
grep -q "wrong token" "$work/program.log" || fail "the refusal is not logged"
! grep -q -e "$token" -e 0123456789abcdef0123456789abcdef "$work/program.log" || fail "a token is in the log"
echo "remote-screen: route 1 and a step from outside on the board; wrong token refused, no token logged"
