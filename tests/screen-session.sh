# Sourced by the screen tests: a copy of the program with the sample
# settings beside it (as scripts/run has it), on a screen of its own (Xvfb
# and openbox), all taken down at exit. Wants bin, samples and fail() set;
# leaves work (the test's folder, its HOME), pids (kill at exit) and DISPLAY,
# and start_program, program_state and wait_window for the program copy.
# shellcheck source=window-wait.sh
source "$(dirname "${BASH_SOURCE[0]}")/window-wait.sh"
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work XDG_CONFIG_HOME=$work/.config
unset XDG_RUNTIME_DIR

cp -r "$bin" "$work/bin"
rm -f "$work/bin/FB2400.in4"
"$work/bin/in4" sample "$samples" "$work/bin/FB2400.in4" > /dev/null

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=:$(cat "$work/display")
export DISPLAY QT_QPA_PLATFORM=xcb
openbox --sm-disable --startup "touch $work/openbox-ready" > "$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "$work/openbox-ready" ] && break; sleep 0.1; done
[ -e "$work/openbox-ready" ] || fail "openbox did not start"

# The program copy started in the samples folder with the given arguments,
# its output in $work/program.log; program_pid is the program itself, and
# $work/program.status receives how it ended.
start_program() {
  (
    cd "$samples" || exit 1
    "$work/bin/FB2400" "$@" > "$work/program.log" 2>&1 &
    echo $! > "$work/program.pid"
    status=0
    wait $! || status=$?
    echo "$status" > "$work/program.status"
  ) &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/program.pid" ] && break; sleep 0.05; done
  program_pid=$(cat "$work/program.pid")
  pids+=("$program_pid")
}

# What a wait in vain can tell of the program: its output, then how it
# ended (a status above 128 is a signal), or, still running, the windows
# on the screen and where each of its threads is.
program_state() {
  cat "$work/program.log"
  if [ -s "$work/program.status" ]; then
    echo "(the program ended with status $(cat "$work/program.status"))"
    return
  fi
  echo "(the program still runs; windows: $(xdotool search --name . getwindowname %@ 2> /dev/null | tr '\n' '|'))"
  if command -v gdb > /dev/null; then
    timeout 60 gdb -p "$program_pid" -batch -ex 'thread apply 1 bt 30' -ex 'thread apply all bt 15' 2> /dev/null | grep -E '^(Thread|#)' || true
  fi
}
