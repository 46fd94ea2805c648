#!/usr/bin/env bash
# The headers private to platform/ (each says so in its opening lines: the GLFW entry points, the
# audio backend) are reached only from platform/ and tests/: the check fails when any other file
# opens one, by whatever path or link the compiler follows, or when any other header of the four
# layers names GLFW.
# Usage: check_private_headers.sh SOURCE_DIR. Prints every offence; fails when there is one.
set -uo pipefail
root=$(realpath "${1:?source folder}") || exit 2
cxx=${CXX:-c++}
failed=0

private=$(for h in $(find "$root"/platform -name "*.h"); do
  head -n 3 "$h" | grep -q 'private to platform/' && realpath "$h"
done)
[ -n "$private" ] || { echo "no header says it is private to platform/"; exit 2; }

# Each header that names GLFW, as "real path<TAB>path"; the private ones may.
naming=$(find "$root"/platform "$root"/song "$root"/player "$root"/frontend -type f -name '*.h' -print0 |
  xargs -0 -r grep -li glfw | sort)
if [ -n "$naming" ]; then
  paste <(xargs -d '\n' realpath -m <<<"$naming") <(echo "$naming") |
    awk -F'\t' -v private="$private" -v root="$root/" '
      BEGIN { n = split(private, p, "\n"); for (i = 1; i <= n; i++) mine[p[i]] = 1 }
      !($1 in mine) { sub(root, "", $2); print $2 ": names GLFW, which only a header private to platform/ may"; bad = 1 }
      END { exit bad }' || failed=1
fi

# Every C and C++ file outside platform/ and tests/ (and the build folders), with each header it
# opens as the compiler finds it (-MM; -MG lets a library header that is not installed pass: it
# is listed as spelled, not as a real path, and so is never taken for ours).
files() {  # files PATTERN...: the files of those names outside platform/ and tests/
  local names=() pattern
  for pattern in "$@"; do names+=(-o -name "$pattern"); done
  find "$root" -mindepth 1 \( -path "$root/platform" -o -path "$root/tests" -o -path "$root/build*" \
    -o -path "$root/.*" \) -prune -o -type f \( "${names[@]:1}" \) -print0
}
opened() {  # opened LANGUAGE FLAGS...: "file<TAB>header" for every header each file of stdin opens
  local lang=$1
  shift
  (cd / && xargs -0 -r "$cxx" -x "$lang" "$@" -I"$root" -MM -MG 2>/dev/null) |
    awk '{ sub(/\\$/, "") }
         /^[^ ].*:( |$)/ { sub(/^[^:]*:/, ""); source = "" }
         { for (i = 1; i <= NF; i++) { if (source == "") source = $i; else print source "\t" $i } }'
}
pairs=$( { files '*.cpp' '*.cc' '*.h' '*.hpp' | opened c++ -std=c++20; files '*.c' | opened c; } | grep -P '\t/')
if [ -n "$pairs" ]; then
  paste <(cut -f1 <<<"$pairs") <(cut -f2 <<<"$pairs" | xargs -d '\n' realpath -m) |
    awk -F'\t' -v private="$private" -v root="$root/" '
      BEGIN { n = split(private, p, "\n"); for (i = 1; i <= n; i++) mine[p[i]] = 1 }
      $2 in mine { sub(root, "", $1); sub(root, "", $2); print $1 ": opens " $2 ", which is private to platform/"; bad = 1 }
      END { exit bad }' || failed=1
fi
exit $failed
