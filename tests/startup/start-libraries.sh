#!/usr/bin/env bash
# Fails when the simulator's executable would map at its start a library
# that belongs in a module loaded later: each costs every start its loading
# and relocation (and brings libraries of its own), for a feature most runs
# never use. Reads what the dynamic loader would map (ldd: the whole closure
# of the executable's needed libraries).
# Usage: start-libraries.sh PROGRAM
set -euo pipefail
program=$1
fail() { echo "start-libraries: $*" >&2; exit 1; }
mapped=$(ldd "$program") || fail "ldd cannot read $program"
grep -q 'libQt6Core\.so' <<< "$mapped" || fail "ldd lists no Qt Core for $program: $mapped"

# A library's name, then where it belongs and why it must stay out.
rules=(
  "libQt6Network|the control interface (lumika_websocket module, loaded with --listen or remote.ini enabled=true); Qt Network brings Kerberos, GSSAPI and libproxy"
  "libQt6WebSockets|the control interface (lumika_websocket module, loaded with --listen or remote.ini enabled=true)"
  "libQt6PrintSupport|printing the fare table (lumika_print module, loaded when the user prints)"
  "libavcodec|writing videos (lumika_video, linked by boardshot only); FFmpeg brings about a hundred libraries"
  "libavformat|writing videos (lumika_video, linked by boardshot only); FFmpeg brings about a hundred libraries"
  "libSDL2|the audio device (lumika_audio module, loaded with the first sound); SDL brings PulseAudio and ALSA"
  "libsndfile|decoding sounds (lumika_audio module, loaded with the first sound); it brings the codecs"
  "libsoxr|resampling sounds (lumika_audio module, loaded with the first sound)"
  "libfluidsynth|MIDI chimes (lumika_midi module, loaded with the first MIDI chime)"
  "libespeak-ng|speech (lumika_speech module, loaded once the event loop runs)"
  "libmecab|speech (lumika_speech module, loaded once the event loop runs)"
  "libzint|ticket barcodes (lumika_barcode module, loaded with the first barcode)"
)
# Which of the program and the objects it maps names soname as needed.
needed_by() {
  local object who=()
  for object in "$program" $(awk '$2 == "=>" && $3 ~ /^\// { print $3 }' <<< "$mapped"); do
    if objdump -p "$object" 2>/dev/null | awk '$1 == "NEEDED" { print $2 }' | grep -qxF -- "$1"; then
      who+=("$(basename "$object")")
    fi
  done
  echo "${who[*]:-?}"
}
found=0
for rule in "${rules[@]}"; do
  name=${rule%%|*}
  why=${rule#*|}
  if line=$(grep -E -m1 "(^|[[:space:]/])${name}[-.]" <<< "$mapped"); then
    read -r soname _ <<< "$line"
    echo "start-libraries: $(basename "$program") maps $soname at start (needed by $(needed_by "$soname")):" \
         "it belongs to $why." >&2
    found=1
  fi
done
[ "$found" -eq 0 ] || fail "a link brought a module's library back into every start (see above): link it into its module instead"
echo "start-libraries: none of the modules' libraries is mapped at start by $program"
