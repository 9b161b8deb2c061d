# Sourced by the screen tests: a copy of the program with the sample
# settings beside it (as scripts/run has it), on a screen of its own (Xvfb
# and openbox), all taken down at exit. Wants bin, samples and fail() set;
# leaves work (the test's folder, its HOME), pids (kill at exit) and DISPLAY.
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
