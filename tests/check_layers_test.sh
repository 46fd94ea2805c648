#!/usr/bin/env bash
# The layer checks on small projects of their own: each passes on a clean one and fails on each
# way a file can reach upward or out of bounds.
#   record CHECK:  check_layers.sh on a CMake project built here with Ninja, once clean, then
#                  with each wrong form alone;
#   symbols CHECK: check_layer_symbols.sh on four archives compiled here.
# Usage: check_layers_test.sh record|symbols CHECK_SCRIPT
set -uo pipefail
mode=${1:?record or symbols}
check=$(realpath "${2:?check script}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cxx=${CXX:-c++}
failures=0 cases=0

# --- record -----------------------------------------------------------------------------------
# A project of the same targets and folders, built for real with CMake and Ninja (Release, so
# NDEBUG and optimizing): the four layers, a test and a tool beside them, a fuzzer that compiles
# layer sources itself, and standard_headers from tests/standard_headers.cmake.
tree=$work/src
declare -A fixture_files  # PATH -> LINES
write() {  # write PATH LINES: a file of the tree (printf %b)
  case $1 in */*) [ -d "$tree/${1%/*}" ] || mkdir -p "$tree/${1%/*}" ;; esac
  printf '%b\n' "$2" >"$tree/$1"
}
fixture() { fixture_files[$1]=$2; write "$1" "$2"; }  # a file of the clean fixture
make_fixture() {
  mkdir -p "$tree" "$work/elsewhere"
  fixture CMakeLists.txt 'cmake_minimum_required(VERSION 3.25)\nproject(layers C CXX)
set(CMAKE_CXX_STANDARD 20)\nset(CMAKE_CXX_STANDARD_REQUIRED ON)\nset(CMAKE_CXX_EXTENSIONS OFF)
add_compile_options(-Wall -Wextra -Wpedantic -Werror)
add_library(klox_platform STATIC platform/base.cpp platform/clock.c platform/loop/input_glfw.cpp platform/audio/audio.cpp)
target_include_directories(klox_platform PUBLIC ${CMAKE_SOURCE_DIR})
add_library(klox_dialogs MODULE platform/dialogs.cpp)\ntarget_include_directories(klox_dialogs PRIVATE ${CMAKE_SOURCE_DIR})
add_library(klox_song STATIC song/table.cpp song/notes.cpp)\ntarget_link_libraries(klox_song PUBLIC klox_platform)
add_library(klox_player STATIC player/voice.cpp)\ntarget_link_libraries(klox_player PUBLIC klox_song)
add_library(klox_frontend STATIC frontend/screen.cpp)\ntarget_link_libraries(klox_frontend PUBLIC klox_player)
add_executable(klox frontend/main.cpp)\ntarget_link_libraries(klox PRIVATE klox_frontend)
add_executable(make_assets tools/make_assets.cpp)\ntarget_include_directories(make_assets PRIVATE ${CMAKE_SOURCE_DIR})
add_subdirectory(tests)\nadd_subdirectory(fuzz)\ninclude(rows.cmake)'
  fixture rows.cmake ''
  fixture tests/CMakeLists.txt "include(${check%/*}/standard_headers.cmake)
add_executable(input_test input_test.cpp)\ntarget_link_libraries(input_test PRIVATE klox_platform)"
  fixture fuzz/CMakeLists.txt 'add_executable(notes_fuzzer notes_fuzzer.cpp ../platform/clock.c ../song/notes.cpp)
target_include_directories(notes_fuzzer PRIVATE ${CMAKE_SOURCE_DIR})'
  fixture outside.h '#pragma once'
  fixture platform/base.h '#pragma once\n#include <cstddef>\nint PlatformOpen();'
  fixture platform/base.cpp '#include "platform/base.h"\n#include <zlib.h>\n#define BACKEND_HEADER <stdint.h>
#include BACKEND_HEADER\nint PlatformOpen() { return int(sizeof(z_stream) + sizeof(std::size_t)); }'
  fixture platform/clock.c '#include <stddef.h>\nint PlatformClock(void) { return (int)sizeof(size_t); }'
  fixture platform/dialogs.cpp '#include "platform/base.h"\nextern "C" int DialogsOpen() { return int(sizeof(std::size_t)); }'
  fixture platform/loop/input.h '#pragma once\nint InputKeyHit(int code);'
  fixture platform/loop/input_glfw.h '// GLFW keys for the window: private to platform/.\n#pragma once\nstruct GLFWwindow;
int InputKeyFrom(GLFWwindow* window);'
  fixture platform/loop/input_glfw.cpp '#include "platform/loop/input.h"\n#include "platform/loop/input_glfw.h"
int InputKeyHit(int code) { return code; }
int InputKeyFrom(GLFWwindow* window) { return window != nullptr; }'
  fixture platform/audio/audio.h '#pragma once\nvoid AudioStop(int channel);'
  fixture platform/audio/audio_backend.h '// The device side, private to platform/.\n#pragma once\n#include "platform/audio/audio.h"'
  fixture platform/audio/audio.cpp '#include "platform/audio/audio_backend.h"\nvoid AudioStop(int) {}'
  fixture song/table.h '#pragma once\n#include "platform/base.h"\n#include <climits>\nint TableOpen();'
  fixture song/table.cpp '#include "song/table.h"\n#ifdef NDEBUG\n#include "../platform/base.h"\n#endif
int TableOpen() { return PlatformOpen() + CHAR_BIT; }'
  fixture player/voice.h '#pragma once\n#include "song/table.h"\nint VoiceTick();'
  fixture player/voice.cpp '#include "player/voice.h"\n#if __has_include(<cstdint>)\n#include <cstdint>\n#endif
int VoiceTick() { return TableOpen() + INT8_MAX; }'
  fixture frontend/screen.h '#pragma once\n#include "player/voice.h"\n#include <cstdint>\nextern int screenCount;\nint ScreenOpen();'
  fixture frontend/screen.cpp '#include "frontend/screen.h"\n#include "../song/table.h"\n#include "platform/audio/audio.h"
int screenCount = 0;\nint ScreenOpen() { AudioStop(0); return VoiceTick() + screenCount; }'
  fixture frontend/main.cpp '#include "frontend/screen.h"\nint main() { return ScreenOpen(); }'
  fixture tests/input_test.cpp '#include "platform/loop/input_glfw.h"\n#include "platform/audio/audio_backend.h"
int main() { AudioStop(1); return InputKeyFrom(nullptr); }'
  fixture tools/make_assets.cpp '#include <cstdio>\nint main() { return std::puts("assets") < 0; }'
  fixture song/notes.h '#pragma once\nint NoteCount();'
  fixture song/notes.cpp '#include "song/notes.h"\nint NoteCount() { return 96; }'
  fixture fuzz/notes_fuzzer.cpp '#include "song/notes.h"\nint main() { return NoteCount(); }'
  fixture tools/helper.cpp 'int Helper() { return 3; }'
}

# Each case: the offences the check must print (extended regular expressions, " && " between
# them), " ::: ", then its steps, split by ";;", applied to the clean tree: "file|PATH|LINES"
# writes a file (PATH in the tree), "append|PATH|LINES" adds lines to one, "link|PATH|TO" makes a
# symbolic link, "cmake|LINE" adds a line to rows.cmake (which the fixture's CMakeLists.txt
# includes); "fails" says the build fails, "unbuilt" that the check runs before it, "drop|PATH"
# removes a file of the build folder after it, and "makefiles" runs the check on a build folder
# of CMake's Makefiles generator.
high='of a higher layer'
private='private to platform/'
std='not a standard C or C\+\+ header'
unused='neither compiled nor opened by'
record_cases=(
  # Includes of a higher layer's header, however written.
  "song/table.cpp \(klox_song\): opens frontend/screen.h, $high ::: append|song/table.cpp|#include \"../frontend/screen.h\""
  "player/voice.cpp \(klox_player\): opens frontend/screen.h, $high ::: append|player/voice.cpp|#include \"player/../frontend/screen.h\""
  "song/up.hpp: $unused klox_song ::: file|song/up.hpp|#pragma once\n#include \"frontend/screen.h\""
  "song/up.cc \(klox_song\): opens player/voice.h, $high ::: cmake|target_sources(klox_song PRIVATE song/up.cc);;file|song/up.cc|#include \"player/voice.h\""
  "player/voice.cpp \(klox_player\): opens frontend/screen.h, $high ::: file|player/up.ipp|# include \"frontend/screen.h\";;append|player/voice.cpp|#include \"player/up.ipp\""
  "player/voice.cpp \(klox_player\): opens frontend/screen.h, $high ::: append|player/voice.cpp|%:include \"frontend/screen.h\""
  "platform/base.cpp \(klox_platform\): opens song/table.h, $high ::: append|platform/base.cpp|#include \"song/table.h\""
  "song/table.cpp \(klox_song\): opens outside.h, in the source tree outside the layers ::: append|song/table.cpp|#include \"../outside.h\""
  "song/table.cpp \(klox_song\): opens frontend/screen.h, $high ::: append|song/table.cpp|#define HEADER \"frontend/screen.h\"\n#include HEADER"
  "song/table.cpp \(klox_song\): opens frontend/screen.h, $high ::: append|song/table.cpp|#define HEADER \"frontend/screen.h\"\n#/**/include HEADER"
  "song/table.cpp \(klox_song\): opens frontend/screen.h, $high ::: append|song/table.cpp|#define HEADER \"frontend/screen.h\"\n#inc\\\\\nlude HEADER"
  "song/table.cpp \(klox_song\): opens frontend/screen.h, $high ::: append|song/table.cpp|#ifdef NDEBUG\n#include \"frontend/screen.h\"\n#endif"
  "song/table.cpp \(klox_song\): opens player/voice.h, $high ::: append|song/table.cpp|#ifdef __OPTIMIZE__\n#include \"player/voice.h\"\n#endif"
  "song/table.cpp \(klox_song\): opens frontend/screen.h, $high ::: file|song/release.h|#pragma once\n#ifdef NDEBUG\n#include \"frontend/screen.h\"\n#endif;;append|song/table.cpp|#include \"song/release.h\""
  "song/table.cpp \(klox_song\): opens frontend/screen.h, $high ::: append|song/table.h|#include \"frontend/screen.h\""
  "song/table.cpp \(klox_song\): opens frontend/screen.h, $high ::: cmake|target_include_directories(klox_song PRIVATE frontend);;append|song/table.cpp|#if __has_include(<screen.h>)\n#include <screen.h>\n#endif"
  # Links: refused, and what one reaches counts.
  "song/screen.h: a symbolic link && song/table.cpp \(klox_song\): opens frontend/screen.h, $high ::: link|song/screen.h|../frontend/screen.h;;append|song/table.cpp|#include \"song/screen.h\""
  "song/panel.h: a symbolic link ::: link|song/panel.h|../frontend/screen.h"
  "song/deep: a symbolic link ::: link|song/deep|../frontend"
  "song/copy.cpp: a symbolic link ::: link|song/copy.cpp|../frontend/screen.cpp"
  # Outside the tree, above platform/: the standard headers alone, and the compiler's own.
  "frontend/screen.cpp \(klox_frontend\): opens /.*/zlib.h, $std ::: append|frontend/screen.cpp|#include <zlib.h>"
  "player/voice.cpp \(klox_player\): opens /.*/AL/al.h, $std ::: append|player/voice.cpp|#include <AL/al.h>"
  "song/table.cpp \(klox_song\): opens /.*/sys/stat.h, $std ::: append|song/table.cpp|#include <sys/stat.h>"
  "song/table.cpp \(klox_song\): opens /.*/elsewhere/vector, $std ::: cmake|target_include_directories(klox_song BEFORE PRIVATE \${CMAKE_SOURCE_DIR}/../elsewhere);;file|../elsewhere/vector|#pragma once;;append|song/table.cpp|#include <vector>"
  # Sources: each in its layer's folder, compiled by its layer's target alone.
  "song/dead.cpp: $unused klox_song ::: file|song/dead.cpp|#include \"platform/base.h\""
  "song/front.h: $unused klox_song ::: file|song/front.h|#pragma once;;append|frontend/screen.cpp|#include \"song/front.h\""
  "tools/helper.cpp: compiled into klox_player, whose sources are in player/ ::: cmake|target_sources(klox_player PRIVATE tools/helper.cpp)"
  "frontend/reader.cpp: compiled into klox_song, whose sources are in song/ && frontend/reader.cpp \(klox_song\): opens frontend/screen.h, $high ::: cmake|target_sources(klox_song PRIVATE frontend/reader.cpp);;file|frontend/reader.cpp|#include \"frontend/screen.h\"\nint ReadScreen() { return screenCount; }"
  "song/caller.cpp: compiled into klox, whose sources are frontend/main.cpp alone && song/caller.cpp: $unused klox_song ::: cmake|target_sources(klox PRIVATE song/caller.cpp);;file|song/caller.cpp|int ScreenOpen();\nint SongCalls() { return ScreenOpen(); }"
  "frontend/main.cpp: compiled into klox_frontend, whose sources are in frontend/, but for frontend/main.cpp ::: cmake|target_sources(klox_frontend PRIVATE frontend/main.cpp)"
  "platform/base.cpp: compiled by klox_(platform|dialogs) klox_(platform|dialogs) ::: cmake|target_sources(klox_dialogs PRIVATE platform/base.cpp)"
  "song/table.cpp: compiled into input_test too ::: cmake|target_sources(input_test PRIVATE song/table.cpp)"
  # The headers private to platform/, and GLFW's name.
  "frontend/screen.cpp \(klox_frontend\): opens platform/loop/input_glfw.h, $private ::: append|frontend/screen.cpp|#include \"platform/loop/input_glfw.h\""
  "frontend/screen.cpp \(klox_frontend\): opens platform/loop/input_glfw.h, $private ::: append|frontend/screen.cpp|#ifdef NDEBUG\n#include \"platform/loop/input_glfw.h\"\n#endif"
  "player/voice.cpp \(klox_player\): opens platform/audio/audio_backend.h, $private ::: append|player/voice.cpp|#include \"../platform/audio/audio_backend.h\""
  "frontend/main.cpp \(klox\): opens platform/loop/input_glfw.h, $private ::: append|frontend/screen.h|#include \"song/../platform/loop/input_glfw.h\""
  "tools/make_assets.cpp \(make_assets\): opens platform/audio/audio_backend.h, $private ::: append|tools/make_assets.cpp|#include \"platform/audio/audio_backend.h\""
  "frontend/screen.cpp \(klox_frontend\): opens platform/audio/audio_backend.h, $private ::: append|platform/audio/audio.h|#include \"platform/audio/audio_backend.h\""
  "frontend/linked: a symbolic link && frontend/screen.cpp \(klox_frontend\): opens platform/loop/input_glfw.h, $private ::: link|frontend/linked|../platform;;append|frontend/screen.cpp|#include \"frontend/linked/loop/input_glfw.h\""
  "no header of platform/ says it is private ::: file|platform/loop/input_glfw.h|#pragma once\nstruct GLFWwindow;\nint InputKeyFrom(GLFWwindow* window);\n;;file|platform/audio/audio_backend.h|#pragma once\n#include \"platform/audio/audio.h\""
  "platform/loop/input.h: names GLFW ::: append|platform/loop/input.h|// Fed by the GLFW callbacks."
  "song/table.h: names GLFW ::: append|song/table.h|struct GLFWwindow;"
  # A record that is missing or stale, or none at all.
  "song/table.cpp: built before song/table.h changed: build first ::: unbuilt;;append|song/table.h|// edited since"
  "frontend/screen.cpp: (no valid record|built before frontend/screen.cpp changed) ::: fails;;append|frontend/screen.cpp|#include <pulse/simple.h>"
  "song/table.cpp: no valid record of what CMakeFiles/klox_song.dir/song/table.cpp.o opened ::: drop|CMakeFiles/klox_song.dir/song/table.cpp.o"
  "not a Ninja build \(Unix Makefiles\) ::: makefiles"
)

touched=() cmake_changed=0 relist=1 objects=()
revert() {  # puts back what the last case changed: its files as the fixture wrote them
  local path gone=()
  for path in "${touched[@]}"; do
    if [ -n "${fixture_files[$path]+set}" ]; then write "$path" "${fixture_files[$path]}"; else gone+=("$tree/$path"); fi
  done
  [ ${#gone[@]} = 0 ] || rm -f "${gone[@]}"
  [ $cmake_changed = 0 ] || { write rows.cmake ""; relist=1; }
  touched=() cmake_changed=0
}
# After the first build a case compiles the objects alone (what the check reads is the compiler's
# record), listed again after a change to the fixture's CMake files.
build_fixture() {
  local ninja=${NINJA:-ninja} at=$tree/build
  if [ $relist = 1 ]; then
    "$ninja" -C "$at" build.ninja >"$work/build.log" 2>&1 || return
    mapfile -t objects < <("$ninja" -C "$at" -t targets all | sed -n 's/^\(.*\): CX*_COMPILER__.*/\1/p')
    relist=0
  fi
  "$ninja" -C "$at" "${objects[@]}" >"$work/build.log" 2>&1
}
failed() {  # failed WHAT LOG: counts a failure, showing the log
  echo "FAILED: $1"; cat "$2"; failures=$((failures + 1))
}
run_record_cases() {
  local entry steps step kind rest path expected line build fails built where drop found offences
  make_fixture
  "${CMAKE:-cmake}" -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    ${NINJA:+"-DCMAKE_MAKE_PROGRAM=$NINJA"} >"$work/build.log" 2>&1 &&
    "${CMAKE:-cmake}" --build "$tree/build" >>"$work/build.log" 2>&1 || { failed "the fixture does not build" "$work/build.log"; return; }
  # The clean fixture first, each case on it in turn, then the clean fixture again.
  for entry in "clean" "${record_cases[@]}" "clean"; do
    revert
    steps=${entry#* ::: } build=1 fails=0 drop="" where=$tree/build
    [ "$entry" = clean ] && steps=""
    while IFS= read -r step; do
      kind=${step%%|*} rest=${step#*|}; path=${rest%%|*}
      case $kind in
        file) write "$path" "${rest#*|}"; touched+=("$path") ;;
        append) printf '%b\n' "${rest#*|}" >>"$tree/$path"; touched+=("$path") ;;
        link) ln -s "${rest#*|}" "$tree/$path"; touched+=("$path") ;;
        cmake) echo "$rest" >>"$tree/rows.cmake"; cmake_changed=1 relist=1 ;;
        fails) fails=1 ;;
        unbuilt) build=0 ;;
        drop) drop=$tree/build/$rest ;;
        makefiles) where=$work/makefiles; mkdir -p "$where"
                   echo "CMAKE_GENERATOR:INTERNAL=Unix Makefiles" >"$where/CMakeCache.txt" ;;
      esac
    done <<<"${steps//;;/$'\n'}"
    cases=$((cases + 1))
    if [ $build = 1 ]; then
      build_fixture; built=$?
      [ $((built != 0)) = $fails ] || { failed "$steps: the build gave $built" "$work/build.log"; continue; }
    fi
    [ -z "$drop" ] || rm -f "$drop"
    bash "$check" "$tree" "$where" >"$work/check.log" 2>&1
    if [ $? = 0 ]; then
      [ "$entry" = clean ] || failed "$steps: the check passed" "$work/check.log"
      continue
    fi
    [ "$entry" != clean ] || { failed "the clean fixture fails" "$work/check.log"; continue; }
    mapfile -t offences <"$work/check.log"
    expected=${entry%% ::: *} found=1
    while IFS= read -r expected; do
      for line in "${offences[@]}"; do [[ $line =~ $expected ]] && continue 2; done
      echo "FAILED: $steps: no offence like \"$expected\""; found=0
    done <<<"${expected// && /$'\n'}"
    [ $found = 1 ] || failed "$steps: the check printed" "$work/check.log"
  done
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
  record) run_record_cases ;;
  symbols) run_symbol_cases ;;
  *) echo "usage: $0 record|symbols CHECK_SCRIPT"; exit 2 ;;
esac
[ $failures -eq 0 ] && echo "all $cases cases as expected"
exit $failures
