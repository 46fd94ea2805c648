#!/usr/bin/env bash
# The layer check on a small tree of its own: it passes on a clean one and fails on each way an
# include can run upward or out of bounds.
# Usage: check_layers_test.sh CHECK_SCRIPT
set -uo pipefail
check=${1:?check_layers.sh}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

make_clean_tree() {
  rm -rf "${tree:?}"/*
  mkdir -p "$tree"/{platform,song,player,frontend}
  printf '#pragma once\n#include <string>\n#include <stdio.h>\n' >"$tree/platform/base.h"
  printf '#pragma once\n#include "platform/base.h"\n#include <cmath>\n' >"$tree/song/table.h"
  printf '#pragma once\n#include "song/table.h"\n#include "../platform/base.h"\n' >"$tree/player/voice.h"
  printf '#pragma once\n#include "player/voice.h"\n#include <vector>\n' >"$tree/frontend/screen.h"
  printf '#include "frontend/screen.h"\n#include "../song/table.h"\n' >"$tree/frontend/screen.cpp"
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
  'song/up.cpp|#include "../frontend/screen.h"'
  'player/up.cpp|#include "player/../frontend/screen.h"'
  'song/up.hpp|#include "frontend/screen.h"'
  'song/up.cc|#include "player/voice.h"'
  'player/up.ipp|# include "frontend/screen.h"'
  'player/digraph.cpp|%:include "frontend/screen.h"'
  'platform/up.cpp|#include "song/table.h"'
  'song/outside.cpp|#include "../outside.h"'
  'frontend/macro.cpp|#define HEADER "player/voice.h"\n#include HEADER'
  'frontend/pulse.cpp|#include <pulse/simple.h>'
  'frontend/egl.cpp|#include <EGL/egl.h>'
  'song/posix.cpp|#include <unistd.h>'
  'song/table.h|#pragma once\n#include "frontend/screen.h"'
)
for entry in "${cases[@]}"; do
  make_clean_tree
  printf '#pragma once\n' >"$tree/outside.h"
  file=${entry%%|*}
  printf '%b\n' "${entry#*|}" >"$tree/$file"
  expect fail "$file: ${entry#*|}"
done
[ $failures -eq 0 ] && echo "all $(( ${#cases[@]} + 1 )) cases as expected"
exit $failures
