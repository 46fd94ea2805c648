#!/usr/bin/env bash
# The layer rule, read from what a Ninja build recorded for each C and C++ object: the target
# that compiled it (CMake puts it under CMakeFiles/TARGET.dir/), its source (its line in
# build.ninja) and every file the compiler opened for it with the build's own flags (the deps log,
# `ninja -t deps`), each by its real path. The layers, lowest first: platform/ (targets
# klox_platform and the dialog module klox_dialogs), song/ (klox_song), player/ (klox_player),
# frontend/ (klox_frontend, and klox with frontend/main.cpp alone). Each offence is printed, and
# the check fails, when
# - one of those targets compiles a source outside its own, two compile the same source, or a
#   target outside fuzz/ compiles a source of the four folders besides them;
# - a file of the four folders is a symbolic link, or is neither compiled nor opened by an
#   object of its layer's targets (so what each header includes is recorded by its own layer);
# - an object of a layer's target opens a file of a higher layer or elsewhere in the source tree,
#   or, above platform/, a file outside it that the standard_headers object did not open;
# - a header private to platform/ (so says one of its first three lines) is opened by an object
#   of a target other than klox_platform, klox_dialogs and those of tests/;
# - a file of the four folders names GLFW, unless it is such a header or a compiled source;
# - an object's record is missing, older than the object or than a file it opened: build first.
# Ninja records "a/../b" as "b", which is its real path as long as the four folders hold no link.
# Usage: check_layers.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
here=$PWD
cd -P -- "${1:?source folder}" && root=$PWD && cd "$here" &&
  cd -P -- "${2:?build folder}" && build=$PWD || exit 2
generator="" ninja=ninja
while IFS== read -r key value; do
  case $key in CMAKE_GENERATOR:INTERNAL) generator=$value ;; CMAKE_MAKE_PROGRAM:*) ninja=$value ;; esac
done 2>/dev/null <CMakeCache.txt
[ "$generator" = Ninja ] && [ -f build.ninja ] ||
  { echo "$build: not a Ninja build (${generator:-no CMakeCache.txt}); the check reads its deps log"; exit 2; }
folders=("$root"/{platform,song,player,frontend})
for folder in "${folders[@]}"; do [ -e "$folder" ] || { echo "$folder missing"; exit 2; }; done
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT

# Each object a C or C++ rule builds with its source ("build OBJECT: C..._COMPILER__... SOURCE" in
# build.ninja), every record of the deps log, every path named there with its real path and its
# time of change, and the files and links of the four folders.
"$ninja" -t deps >"$work/deps" || exit 2
mapfile -t paths < <(awk -v sources="$work/sources" '
  function plain(text) {  # a path as build.ninja escapes it, with "$$", "$ " and "$:" put back
    gsub(/\001/, "$", text); gsub(/\002/, " ", text); gsub(/\003/, ":", text); return text
  }
  FILENAME == "build.ninja" {
    if (!/^build [^:]*: CX*_COMPILER__/) next
    gsub(/\$\$/, "\001"); gsub(/\$ /, "\002"); gsub(/\$:/, "\003")
    split(substr($0, 7), word, / |: /); word[1] = plain(word[1]); word[3] = plain(word[3])
    print word[1] "\t" word[3] >sources; $0 = word[1] "\n" word[3]
  }
  FILENAME != "build.ninja" && !sub(/^    /, "") { next }
  { n = split($0, line, "\n"); for (i = 1; i <= n; i++) if (!seen[line[i]]++) print line[i] }' build.ninja "$work/deps")
mapfile -t sources <"$work/sources"
case "${sources[*]}" in *CMakeFiles/standard_headers.dir/*) ;; *)
  echo "$build: no standard_headers object (tests/standard_headers.cmake): configure with the tests"; exit 2 ;;
esac
printf '%s\n' "${paths[@]}" >"$work/paths"
realpath -m -- "${paths[@]}" >"$work/reals"
stat -L -c '%.9Y %n' -- "${paths[@]}" >"$work/times" 2>/dev/null
find "${folders[@]}" \( -type l -printf 'LINK\t%p\t%l\n' \) -o \( -type f -printf 'FILE\t%p\n' \) \
  >"$work/tree"

awk -v root="$root" '
  function rel(p) { return index(p, root "/") == 1 ? substr(p, length(root) + 2) : p }
  function layer(p,   top) {  # 0 to 3 for the four folders, 9 elsewhere in the tree, -1 outside
    if (index(p, root "/") != 1) return -1
    top = rel(p); sub(/\/.*/, "", top)
    return top in rank_of ? rank_of[top] : 9
  }
  function newer(a, b,   x, y) {  # times as stat prints them, seconds and nanoseconds
    x = a; y = b; sub(/\..*/, "", x); sub(/\..*/, "", y)
    return x + 0 != y + 0 ? x + 0 > y + 0 : a "" > b ""
  }
  function say(line) { print line; bad = 1 }
  BEGIN {
    rank_of["platform"] = 0; rank_of["song"] = 1; rank_of["player"] = 2; rank_of["frontend"] = 3
    rank["klox_platform"] = rank["klox_dialogs"] = 0; rank["klox_song"] = 1
    rank["klox_player"] = 2; rank["klox_frontend"] = rank["klox"] = 3
    who[0] = "klox_platform or klox_dialogs"; who[1] = "klox_song"; who[2] = "klox_player"
    who[3] = "klox_frontend or klox"
    home["klox_platform"] = home["klox_dialogs"] = "in platform/"; home["klox_song"] = "in song/"
    home["klox_player"] = "in player/"; home["klox"] = "frontend/main.cpp alone"
    home["klox_frontend"] = "in frontend/, but for frontend/main.cpp"
  }
  FILENAME ~ /paths$/ { path[FNR] = $0; next }
  FILENAME ~ /reals$/ { real[path[FNR]] = $0; next }
  FILENAME ~ /times$/ { at = index($0, " "); when[substr($0, at + 1)] = substr($0, 1, at - 1); next }
  FILENAME ~ /sources$/ { at = index($0, "\t"); source[substr($0, 1, at - 1)] = substr($0, at + 1); next }
  FILENAME ~ /deps$/ {
    if ($0 ~ /^[^ ]/) { object = $0; sub(/: .*/, "", object); valid[object] = $0 ~ /\(VALID\)$/ }
    else if ($0 ~ /^    /) opened[object, ++count[object]] = substr($0, 5)
    next
  }
  { split($0, field, "\t") }
  field[1] == "LINK" { say(rel(field[2]) ": a symbolic link (to " field[3] "), refused in the four folders") }
  field[1] == "FILE" {  # read whole: a private header says so in its first three lines
    file[f = field[2]] = 1
    for (n = 1; (getline line < f) > 0; n++) {
      if (n <= 3 && index(f, root "/platform/") == 1 && line ~ /private to platform\//) private[f] = 1
      if (tolower(line) ~ /glfw/) glfw[f] = 1
    }
    close(f)
  }
  END {
    for (object in source) {
      t = object; sub(/\.dir\/.*/, "", t); sub(/.*CMakeFiles\//, "", t); target[object] = t
      if (t == "standard_headers")
        for (i = 1; i <= count[object]; i++) standard[real[opened[object, i]]] = 1
    }
    for (object in source) {
      t = target[object]; place = object; sub(/CMakeFiles\/.*/, "", place); ours = t in rank
      src = real[source[object]]; name = layer(src) < 0 ? object : rel(src); compiled[src] = 1
      if (!valid[object]) { say(name ": no valid record of what " object " opened: build first"); continue }
      if (ours) {
        r = rank[t]; users[src] = users[src] " " t; built[src]++
        if (t == "klox" ? name != "frontend/main.cpp" : layer(src) != r || name == "frontend/main.cpp")
          say(name ": compiled into " t ", whose sources are " home[t])
      } else if (layer(src) >= 0 && layer(src) <= 3 && place != "fuzz/")
        say(name ": compiled into " t " too, where only its layer\47s targets (and the fuzzers) compile it")
      for (i = 1; i <= count[object]; i++) {
        p = opened[object, i]; d = real[p]; l = layer(d)
        if (!(p in when)) say(name ": opened " p ", now gone: build first")
        else if (newer(when[p], when[object])) say(name ": built before " rel(d) " changed: build first")
        if (d in private && t != "klox_platform" && t != "klox_dialogs" && place != "tests/")
          say(name " (" t "): opens " rel(d) ", private to platform/")
        if (!ours) continue
        seen[r, d] = 1
        if (d == src) continue
        if (l == 9) say(name " (" t "): opens " rel(d) ", in the source tree outside the layers")
        else if (l > r) say(name " (" t "): opens " rel(d) ", of a higher layer")
        else if (l < 0 && r > 0 && !(d in standard))
          say(name " (" t "): opens " d ", not a standard C or C++ header (only platform/ may)")
      }
    }
    for (f in file) if (!((layer(f), f) in seen)) say(rel(f) ": neither compiled nor opened by " who[layer(f)])
    for (s in built) if (built[s] > 1) say(rel(s) ": compiled by" users[s])
    for (g in glfw)
      if (!(g in private) && !(g in compiled)) say(rel(g) ": names GLFW, which only a source or a private header may")
    for (p in private) any = 1
    if (!any) say("no header of platform/ says it is private to platform/")
    exit bad
  }' "$work/paths" "$work/reals" "$work/times" "$work/sources" "$work/deps" "$work/tree" | sort -u
