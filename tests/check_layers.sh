#!/usr/bin/env bash
# The layer rule, checked on the sources: song/ includes nothing of player/ or frontend/,
# player/ nothing of frontend/, platform/ nothing of the tracker; and only platform/ includes
# the headers of GLFW, OpenGL, OpenAL, GTK (with GDK and GLib), Vorbis or stb.
# Usage: check_layers.sh SOURCE_DIR. Prints every offending line; fails when there is one.
set -uo pipefail
root=${1:?source folder}
cd "$root" || exit 2
failed=0

offend() {  # offend FOLDER PATTERN WHAT
  local hits
  hits=$(grep -rnE --include='*.h' --include='*.cpp' --include='*.c' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($2)" "$1" 2>/dev/null)
  if [ -n "$hits" ]; then
    echo "$3:"
    echo "$hits"
    failed=1
  fi
}

system='GL/|GLFW/|AL/|gtk/|gdk/|glib|gio/|stb/|stb_|vorbis/|ogg/|X11/'
offend song 'player/|frontend/' 'song/ reaches up into player/ or frontend/'
offend player 'frontend/' 'player/ reaches up into frontend/'
offend platform 'song/|player/|frontend/' 'platform/ reaches up into the tracker'
for layer in song player frontend; do
  offend "$layer" "$system" "$layer/ includes a system library's header (only platform/ may)"
done
[ -d song ] && [ -d player ] && [ -d frontend ] && [ -d platform ] || { echo "layer folders missing"; exit 2; }
exit $failed
