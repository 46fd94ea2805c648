#!/usr/bin/env bash
# The layer checks on small trees of their own: each passes on a clean one and fails on each way
# a file can reach upward or out of bounds.
#   includes CHECK: check_layers.sh on a tree with its own compile_commands.json, written here as
#                   the build writes it (one entry a source, the library's flags, -O3 -DNDEBUG);
#   symbols CHECK:  check_layer_symbols.sh on four archives compiled here.
# Usage: check_layers_test.sh includes|symbols CHECK_SCRIPT
set -uo pipefail
mode=${1:?includes or symbols}
check=${2:?check script}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cxx=${CXX:-c++}
failures=0 cases=0

# --- includes ---------------------------------------------------------------------------------
tree=$work/src
make_clean_tree() {
  rm -rf "${work:?}"/*
  mkdir -p "$tree"/{platform,song,player,frontend,build} "$work/elsewhere"
  printf '#pragma once\n' >"$tree/outside.h"
  printf '#pragma once\n#include <cstddef>\n#include <stdio.h>\n' >"$tree/platform/base.h"
  printf '#include "platform/base.h"\n#define BACKEND_HEADER <stdint.h>\n#include BACKEND_HEADER\n' >"$tree/platform/base.cpp"
  printf '#if KLOX_PAIR != 2\n#error the command was split apart\n#endif\n' >>"$tree/platform/base.cpp"
  printf '#include <stddef.h>\n' >"$tree/platform/clock.c"
  printf '#pragma once\n#include "platform/base.h"\n#include <climits>\n' >"$tree/song/table.h"
  printf '#include "song/table.h"\n#ifdef NDEBUG\n#include "platform/base.h"\n#endif\n/*\n#include HEADER\n*/\n' >"$tree/song/table.cpp"
  printf '#pragma once\n#include "song/table.h"\n#include "../platform/base.h"\n' >"$tree/player/voice.h"
  printf '#include "player/voice.h"\n#if __has_include(<cstdint>)\n#include <cstdint>\n#endif\n' >"$tree/player/voice.cpp"
  printf '#pragma once\n#include "player/voice.h"\n#include <cstdint>\n' >"$tree/frontend/screen.h"
  printf '#include "frontend/screen.h"\n#include "../song/table.h"\nconst char* name = KLOX_NAME;\n' >"$tree/frontend/screen.cpp"
  song_flags="" unbuilt=""
}

# compile_commands.json as CMake writes it: each command shell-quoted, then escaped for JSON.
write_commands() {
  local source rel layer command first=1
  echo "["
  while IFS= read -r source; do
    rel=${source#"$tree"/}; layer=${rel%%/*}
    case " $unbuilt " in *" $rel "*) continue ;; esac
    command="$cxx -I$tree"
    case $source in *.c) command="${CC:-cc} -I$tree" ;; esac
    [ "$layer" = song ] && command+=" $song_flags"
    command+=" -O3 -DNDEBUG -DKLOX_NAME=\\\"klox\\\" \"-DKLOX_PAIR=1 + 1\" -Wall -Werror"
    case $source in *.c) ;; *) command+=" -std=c++20" ;; esac
    command+=" -o CMakeFiles/klox_$layer.dir/$rel.o -c $source"
    command=${command//\\/\\\\}; command=${command//\"/\\\"}
    [ $first = 1 ] || echo ","
    first=0
    printf '{\n  "directory": "%s",\n  "command": "%s",\n  "file": "%s"\n}' "$tree/build" "$command" "$source"
  done < <(find "$tree"/{platform,song,player,frontend} \( -type f -o -type l \) -name '*.c*' | sort)
  echo
  echo "]"
}

# Each case: the offence the check must print (an extended regular expression), " ::: ", then
# its steps split by ";;": "file|PATH|LINES" writes a file (PATH in the tree), "link|PATH|TO" makes
# a symbolic link, "unbuilt|PATH|LINES" writes a source that the build does not compile, and
# "song|FLAGS" adds flags to the commands of song/ (@ is the tree). All of them go into one tree,
# each with files of its own.
up='reaches up or out to'
include_cases=(
  "song/up.cpp: $up frontend/screen.h ::: file|song/up.cpp|#include \"../frontend/screen.h\""
  "player/up.cpp: $up frontend/screen.h ::: file|player/up.cpp|#include \"player/../frontend/screen.h\""
  "song/up.hpp: $up frontend/screen.h ::: file|song/up.hpp|#include \"frontend/screen.h\""
  "song/up.cc: $up player/voice.h ::: file|song/up.cc|#include \"player/voice.h\""
  "player/up.ipp: $up frontend/screen.h ::: file|player/up.ipp|# include \"frontend/screen.h\""
  "player/digraph.cpp: $up frontend/screen.h ::: file|player/digraph.cpp|%:include \"frontend/screen.h\""
  "platform/up.cpp: $up song/table.h ::: file|platform/up.cpp|#include \"song/table.h\""
  "song/outside.cpp: $up outside.h ::: file|song/outside.cpp|#include \"../outside.h\""
  "frontend/macro.cpp:2: .*an include through a macro ::: file|frontend/macro.cpp|#define HEADER \"player/voice.h\"\n#include HEADER"
  "frontend/pulse.cpp: ::: file|frontend/pulse.cpp|#include <pulse/simple.h>"
  "frontend/egl.cpp: includes <EGL/egl.h>, not a standard ::: file|frontend/egl.cpp|#include <EGL/egl.h>"
  "song/posix.cpp: includes <unistd.h>, not a standard ::: file|song/posix.cpp|#include <unistd.h>"
  "song/linked.cpp: $up frontend/screen.h ::: link|song/screen.h|../frontend/screen.h;;file|song/linked.cpp|#include \"song/screen.h\""
  "song/panel.h: a symbolic link ::: link|song/panel.h|../frontend/screen.h"
  "song/deep: a symbolic link ::: link|song/deep|../frontend"
  "song/copy.cpp: a symbolic link ::: link|song/copy.cpp|../frontend/screen.cpp"
  "frontend/comment.cpp:2: .*an include through a macro ::: file|frontend/comment.cpp|#define HEADER \"player/voice.h\"\n#/**/include HEADER"
  "frontend/spliced.cpp:2: .*an include through a macro ::: file|frontend/spliced.cpp|#define HEADER \"player/voice.h\"\n#inc\\\\\nlude HEADER"
  "song/release.cpp: $up frontend/screen.h ::: file|song/release.cpp|#ifdef NDEBUG\n#include \"frontend/screen.h\"\n#endif"
  "song/optimized.cpp: $up player/voice.h ::: file|song/optimized.cpp|#ifdef __OPTIMIZE__\n#include \"player/voice.h\"\n#endif"
  "song/release.h: $up frontend/screen.h ::: file|song/release.h|#pragma once\n#ifdef NDEBUG\n#include \"frontend/screen.h\"\n#endif"
  "song/probe.cpp: $up frontend/screen.h ::: song|-I@/frontend;;file|song/probe.cpp|#if __has_include(<screen.h>)\n#include <screen.h>\n#endif"
  "song/fake.cpp: includes .*/elsewhere/vector, outside the compiler's own folders ::: song|-I@/../elsewhere;;file|../elsewhere/vector|#pragma once;;file|song/fake.cpp|#include <vector>"
  "song/dead.cpp: compiled by no target of the build ::: unbuilt|song/dead.cpp|#include \"platform/base.h\""
)
# A header that the others include, made to reach up: a tree of its own.
table_case="song/table.h: $up frontend/screen.h ::: file|song/table.h|#pragma once\n#include \"frontend/screen.h\""

apply_steps() {  # apply_steps STEPS
  local step kind rest path
  while IFS= read -r step; do
    kind=${step%%|*}; rest=${step#*|}; path=${rest%%|*}
    case $kind in
      file|unbuilt) printf '%b\n' "${rest#*|}" >"$tree/$path"; [ "$kind" = unbuilt ] && unbuilt+=" $path" ;;
      link) ln -s "${rest#*|}" "$tree/$path" ;;
      song) song_flags+=" ${rest//@/$tree}" ;;
    esac
  done <<<"${1//;;/$'\n'}"
}
# Runs the check on the tree: it must fail, printing each expected offence (one a line).
expect_offences() {  # expect_offences WHAT EXPECTED
  local output expected before=$failures
  write_commands >"$tree/build/compile_commands.json"
  output=$(bash "$check" "$tree" "$tree/build" 2>&1) && { echo "FAILED: $1: the check passed"; failures=$((failures + 1)); }
  while IFS= read -r expected; do
    cases=$((cases + 1))
    grep -qE -- "$expected" <<<"$output" || { echo "FAILED: $1: no offence like \"$expected\""; failures=$((failures + 1)); }
  done <<<"$2"
  [ $failures -eq $before ] || echo "$output"
}
run_include_cases() {
  local entry expected="" output
  make_clean_tree
  cases=$((cases + 1))
  write_commands >"$tree/build/compile_commands.json"
  output=$(bash "$check" "$tree" "$tree/build" 2>&1) ||
    { echo "FAILED: the clean tree fails:"; echo "$output"; failures=$((failures + 1)); }
  for entry in "${include_cases[@]}"; do
    apply_steps "${entry#* ::: }"
    expected+="${entry%% ::: *}"$'\n'
  done
  expect_offences "each wrong form in one tree" "${expected%$'\n'}"
  make_clean_tree
  apply_steps "${table_case#* ::: }"
  expect_offences "a header that others include" "${table_case%% ::: *}"
}

# --- symbols ----------------------------------------------------------------------------------
# Compiles LINES (printf %b) into an object of the named archive's folder.
object() {  # object ARCHIVE NAME LINES
  mkdir -p "$work/$1"
  printf '%b\n' "$3" >"$work/$1/$2.cpp"
  "$cxx" -std=c++20 -O2 -fPIC -c "$work/$1/$2.cpp" -o "$work/$1/$2.cpp.o" || failures=$((failures + 1))
}
archive() {  # archive NAME OBJECT...: libNAME.a of the objects
  rm -f "$work/lib$1.a"
  ar rcs "$work/lib$1.a" "${@:2}"
}
# What each layer of the clean archives defines and uses: its own, a lower layer's, the runtime's,
# and for platform a library of its own.
symbol_fixture() {
  printf 'int PlatformDevice(void) { return 3; }\n' >"$work/device.c"
  "$cxx" -x c -shared -fPIC "$work/device.c" -o "$work/libdevice.so"
  object platform base '#include <cmath>\n#include <string>\nextern "C" int PlatformDevice();\nint PlatformOpen(float x) { return PlatformDevice() + int(std::sin(x)) + int(std::string("a").size()); }'
  object song table 'int PlatformOpen(float);\nint TableSize();\nint TableOpen() { return PlatformOpen(1.0f) + TableSize(); }'
  object song size 'int TableSize() { return 16; }'
  object player voice 'int TableOpen();\nint VoiceTick() { return TableOpen(); }'
  object frontend screen '#include <vector>\nint TableOpen();\nint VoiceTick();\nint frontCounter = 1;\nvoid FrontDraw() {}\nextern "C" void front_redraw() {}\nstruct c_Screen { void Draw(); static int Width(); };\nvoid c_Screen::Draw() {}\nint c_Screen::Width() { return 640; }\nstruct c_Widget { virtual ~c_Widget(); virtual int Id(); };\nc_Widget::~c_Widget() {}\nint c_Widget::Id() { return 1; }\nvoid FrontHook() {}\nint ScreenOpen() { std::vector<int> v{TableOpen(), VoiceTick()}; return int(v.size()); }'
  archive platform "$work/platform/base.cpp.o"
  archive player "$work/player/voice.cpp.o"
  archive frontend "$work/frontend/screen.cpp.o"
}
# Each way song/ can use what it may not, with no include: six of the front end's symbols, one of a
# library only platform links, one that nothing defines. NAME|WHAT THE CHECK NAMES|LINES.
symbol_cases=(
  'calls|FrontDraw()|void FrontDraw();\nvoid SongCalls() { FrontDraw(); }'
  'reads|frontCounter|extern int frontCounter;\nint SongReads() { return frontCounter; }'
  'c_linkage|front_redraw|extern "C" void front_redraw();\nvoid SongRedraws() { front_redraw(); }'
  'member|c_Screen::Draw()|struct c_Screen { void Draw(); static int Width(); };\nint SongDraws(c_Screen& s) { s.Draw(); return c_Screen::Width(); }'
  'derived|typeinfo for c_Widget|struct c_Widget { virtual ~c_Widget(); virtual int Id(); };\nstruct SongWidget : c_Widget { int Id() override { return 2; } };\nc_Widget* SongWidgetNew() { return new SongWidget; }'
  'weak|FrontHook()|__attribute__((weak)) void FrontHook();\nvoid SongHooks() { if (FrontHook) FrontHook(); }'
  'device|PlatformDevice|extern "C" int PlatformDevice();\nint SongOpensDevice() { return PlatformDevice(); }'
  'nowhere|NowhereAtAll()|void NowhereAtAll();\nvoid SongCallsNothing() { NowhereAtAll(); }'
)
run_symbol_cases() {
  symbol_fixture
  local layer_args=(-c "$cxx" -l "$work/libdevice.so"
                    "$work/libplatform.a" "$work/libsong.a" "$work/libplayer.a" "$work/libfrontend.a")
  local entry name symbol members=() output
  archive song "$work/song/table.cpp.o" "$work/song/size.cpp.o"
  cases=$((cases + 1))
  output=$(bash "$check" "${layer_args[@]}" 2>&1) || { echo "FAILED: the clean archives fail:"; echo "$output"; failures=$((failures + 1)); }
  # Each form in an object of its own, all in one song archive.
  for entry in "${symbol_cases[@]}"; do
    name=${entry%%|*}
    object song "$name" "${entry##*|}"
    members+=("$work/song/$name.cpp.o")
  done
  archive song "$work/song/table.cpp.o" "$work/song/size.cpp.o" "${members[@]}"
  output=$(bash "$check" "${layer_args[@]}" 2>&1) && { echo "FAILED: the check passed the upward uses"; failures=$((failures + 1)); }
  for entry in "${symbol_cases[@]}"; do
    name=${entry%%|*}; symbol=${entry#*|}; symbol=${symbol%%|*}
    cases=$((cases + 1))
    grep -qF "klox_song: $name.cpp.o uses $symbol," <<<"$output" ||
      { echo "FAILED: song/$name.cpp: the check did not name $symbol"; echo "$output"; failures=$((failures + 1)); }
  done
}

case $mode in
  includes) run_include_cases ;;
  symbols) run_symbol_cases ;;
  *) echo "usage: $0 includes|symbols CHECK_SCRIPT"; exit 2 ;;
esac
[ $failures -eq 0 ] && echo "all $cases cases as expected"
exit $failures
