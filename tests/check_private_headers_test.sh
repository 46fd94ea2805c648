#!/usr/bin/env bash
# The private-header check on a small tree of its own: it passes on a clean one and fails on each
# way a header private to platform/ can leak out, or GLFW be named in another header.
# Usage: check_private_headers_test.sh CHECK_SCRIPT
set -uo pipefail
check=${1:?check_private_headers.sh}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

make_clean_tree() {
  rm -rf "${tree:?}"/*
  mkdir -p "$tree"/{platform/loop,platform/audio,song,player,frontend,tools,tests}
  printf '// GLFW keys for the window: private to platform/.\n#pragma once\nstruct GLFWwindow;\n' \
    >"$tree/platform/loop/input_glfw.h"
  printf '// The device side, private to platform/.\n#pragma once\n#include "platform/audio/audio.h"\n' \
    >"$tree/platform/audio/audio_backend.h"
  printf '#pragma once\nint InputKeyHit(int code);\n' >"$tree/platform/loop/input.h"
  printf '#pragma once\nvoid AudioStopChannel(int channel);\n' >"$tree/platform/audio/audio.h"
  printf '#include "platform/loop/input.h"\n#include "platform/loop/input_glfw.h"\n#include <GLFW/glfw3.h>\n' \
    >"$tree/platform/loop/input_glfw.cpp"
  printf '#include "platform/audio/audio_backend.h"\n' >"$tree/platform/audio/audio.cpp"
  printf '#include "platform/loop/input.h"\n#include "platform/audio/audio.h"\n' >"$tree/frontend/editor.cpp"
  printf '#include "platform/loop/input_glfw.h"\n#include "platform/audio/audio_backend.h"\n' >"$tree/tests/input_test.cpp"
}

failures=0
expect() {  # expect pass|fail WHAT
  local got=pass
  bash "$check" "$tree" >/dev/null 2>&1 || got=fail
  if [ "$got" != "$1" ]; then
    echo "FAILED: $2: the check gave $got, not $1"
    bash "$check" "$tree"
    failures=$((failures + 1))
  fi
}

make_clean_tree
expect pass "a clean tree"

# Each case: FILE (inside the tree) and the lines it gets.
cases=(
  'platform/loop/input.h|#pragma once\n// Fed by the GLFW callbacks.\nint InputKeyHit(int code);'
  'song/cells.h|#pragma once\nstruct GLFWwindow;'
  'frontend/keys.cpp|#include "platform/loop/input_glfw.h"'
  'player/voices.cpp|#include "../platform/audio/audio_backend.h"'
  'frontend/keys.h|#pragma once\n#include "song/../platform/loop/input_glfw.h"'
  'tools/make_assets.cpp|#include "platform/audio/audio_backend.h"'
  'platform/audio/audio.h|#pragma once\n#include "platform/audio/audio_backend.h"'
  'frontend/linked.cpp|#include "frontend/linked/loop/input_glfw.h"'
)
for entry in "${cases[@]}"; do
  make_clean_tree
  ln -s ../platform "$tree/frontend/linked"
  file=${entry%%|*}
  printf '%b\n' "${entry#*|}" >"$tree/$file"
  expect fail "$file: ${entry#*|}"
done
make_clean_tree
sed -i '1d' "$tree/platform/loop/input_glfw.h" "$tree/platform/audio/audio_backend.h"
expect fail "no header says it is private"
[ $failures -eq 0 ] && echo "all $(( ${#cases[@]} + 2 )) cases as expected"
exit $failures
