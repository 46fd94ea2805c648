#!/usr/bin/env bash
# The layer rule, checked on what the compiler sees: every C or C++ file of song/, player/,
# frontend/ and platform/ is run through the preprocessor, and each include it makes (its path
# resolved and normalised, so "../" and "player/../frontend/" count as what they reach) must
# point to the same layer or one below:
#   frontend -> player -> song -> platform.
# Outside platform/ the only other headers allowed are the standard C and C++ ones, and an
# include must name its header itself: an include through a macro is refused there.
# Usage: check_layers.sh SOURCE_DIR. Prints every offence; fails when there is one.
set -uo pipefail
root=$(realpath "${1:?source folder}") || exit 2
for layer in platform song player frontend; do
  [ -d "$root/$layer" ] || { echo "layer folder $layer/ missing"; exit 2; }
done
cxx=${CXX:-c++}

standard_headers=" algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex
  concepts condition_variable coroutine deque exception execution expected filesystem format
  forward_list fstream functional future initializer_list iomanip ios iosfwd iostream istream
  iterator latch limits list locale map memory memory_resource mutex new numbers numeric optional
  ostream queue random ranges ratio regex scoped_allocator semaphore set shared_mutex
  source_location span spanstream sstream stack stacktrace stdexcept stop_token streambuf string
  string_view syncstream system_error thread tuple type_traits typeindex typeinfo unordered_map
  unordered_set utility valarray variant vector version
  cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg
  cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype
  assert.h ctype.h errno.h fenv.h float.h inttypes.h iso646.h limits.h locale.h math.h setjmp.h
  signal.h stdalign.h stdarg.h stdatomic.h stdbool.h stddef.h stdint.h stdio.h stdlib.h
  stdnoreturn.h string.h tgmath.h threads.h time.h uchar.h wchar.h wctype.h "
standard_headers=$(echo $standard_headers)  # one blank between names
standard_headers=" $standard_headers "

# The compiler's own search folders, to name a system header as it is spelled in an include.
mapfile -t system_dirs < <("$cxx" -x c++ -E -v - </dev/null 2>&1 |
  sed -n '/^#include <...> search starts here:/,/^End of search list./p' | sed '1d;$d;s/^ *//')

# The system libraries' flags, so that platform/'s own includes of them resolve.
platform_flags=$(pkg-config --cflags glfw3 openal gtk+-3.0 vorbisfile 2>/dev/null)

failed=0

# Prints "FILE path" and then the headers the compiler opens for it, one dot per level (-H).
preprocess() {
  local file=$1 lang=c++ flags="" output
  case "$file" in *.c) lang=c ;; esac
  case "$file" in "$root"/platform/*) flags=$platform_flags ;; esac
  # shellcheck disable=SC2086 # the flags are words
  if ! output=$("$cxx" -x "$lang" $([ "$lang" = c++ ] && echo -std=c++20) -E -H -I"$root" $flags "$file" \
                -o /dev/null 2>&1); then
    echo "ERROR ${file#"$root"/}: does not preprocess: $(echo "$output" | grep -m1 -E 'error')"
    return
  fi
  echo "FILE $file"
  echo "$output" | grep -E '^\.+ '
}

# Judges each include the tracker's own files make. Paths are normalised here ("a/../b" is b).
judge() {
  awk -v root="$root" -v standard="$standard_headers" -v dirs="$(printf '%s\n' "${system_dirs[@]}")" '
    function normal(path,   n, parts, out, i, k) {
      n = split(path, parts, "/"); k = 0
      for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == "..") { if (k > 0) k--; continue }
        out[++k] = parts[i]
      }
      path = ""
      for (i = 1; i <= k; i++) path = path "/" out[i]
      return path
    }
    function rank(path,   rel) {
      if (index(path, root "/") != 1) return -1
      rel = substr(path, length(root) + 2)
      if (rel ~ /^platform\//) return 0
      if (rel ~ /^song\//) return 1
      if (rel ~ /^player\//) return 2
      if (rel ~ /^frontend\//) return 3
      return 9
    }
    function spelled(path,   i, best, name) {
      best = path
      for (i = 1; i <= ndirs; i++)
        if (index(path, sys[i] "/") == 1) {
          name = substr(path, length(sys[i]) + 2)
          if (length(name) < length(best)) best = name
        }
      return best
    }
    function tell(what) { print what; bad = 1 }
    BEGIN {
      ndirs = split(dirs, raw, "\n")
      for (i = 1; i <= ndirs; i++) sys[i] = normal(raw[i])
    }
    $1 == "FILE" { stack[0] = normal($2); next }
    {
      depth = length($1)
      path = normal(substr($0, depth + 2))
      stack[depth] = path
      from = stack[depth - 1]
      r = rank(from)
      if (r < 0 || r == 9) next
      to = rank(path)
      short = substr(from, length(root) + 2)
      if (to >= 0) {
        if (to > r) tell(short ": reaches up or out to " substr(path, length(root) + 2))
      } else if (r > 0) {
        name = spelled(path)
        if (index(standard, " " name " ") == 0)
          tell(short ": includes <" name ">, not a standard C or C++ header (only platform/ may)")
      }
    }
    END { exit bad }'
}

files=$(find "$root/platform" "$root/song" "$root/player" "$root/frontend" -type f \
  \( -name '*.c' -o -name '*.h' -o -name '*.cc' -o -name '*.cpp' -o -name '*.cxx' -o -name '*.c++' \
     -o -name '*.C' -o -name '*.hh' -o -name '*.hpp' -o -name '*.hxx' -o -name '*.h++' -o -name '*.H' \
     -o -name '*.ipp' -o -name '*.inl' -o -name '*.tpp' -o -name '*.tcc' -o -name '*.ixx' -o -name '*.cppm' \) | sort)

# An include whose header is named by a macro hides what it reaches: outside platform/ there is none.
macro=$(grep -nE '^[[:space:]]*(#|%:)[[:space:]]*include[[:space:]]*[^[:space:]<"]' \
  $(echo "$files" | grep -v "^$root/platform/") /dev/null)
if [ -n "$macro" ]; then
  echo "${macro//"$root"\//}" | sed 's/$/   <- an include through a macro/'
  failed=1
fi

listing=$(for file in $files; do preprocess "$file"; done)
if echo "$listing" | grep -q '^ERROR '; then
  echo "$listing" | sed -n 's/^ERROR //p'
  failed=1
fi
echo "$listing" | grep -v '^ERROR ' | judge || failed=1
exit $failed
