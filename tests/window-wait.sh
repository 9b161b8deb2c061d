# Sourced by the tests that watch a program's windows on an X server.

# Prints the first window whose name matches PATTERN, waited for up to
# SECONDS; fails when none came. Every look is a search of its own:
# xdotool ends with an X error when a window goes away while it walks the
# tree, which a starting program's windows do.
wait_window() {
  local pattern=$1 deadline=$((SECONDS + $2)) found
  while :; do
    found=$(xdotool search --name "$pattern" 2> /dev/null | head -1) || true
    if [ -n "$found" ]; then
      echo "$found"
      return 0
    fi
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}
