#!/usr/bin/env bash
# The layer rule, checked on what the compiler sees. Every C or C++ file of song/, player/,
# frontend/ and platform/ is run through the preprocessor (-E -H) with its own command from the
# build's compile_commands.json, and each header a file of ours opens is judged by its real path
# (symbolic links resolved, "../" normalised): it must be in the same layer or one below,
#   frontend -> player -> song -> platform,
# and never elsewhere in the source tree. Outside platform/ the only other headers allowed are the
# standard C and C++ ones, found in the compiler's own include folders. Every header is also run
# on its own with its layer library's command, so an include it makes counts whoever opens it.
# Refused outright: a symbolic link in the four folders, a source file there that the build does
# not compile, and outside platform/ an include through a macro.
# Usage: check_layers.sh SOURCE_DIR BUILD_DIR. Prints every offence; fails when there is one.
set -uo pipefail
root=$(realpath "${1:?source folder}") || exit 2
build=$(realpath "${2:?build folder}") || exit 2
commands=$build/compile_commands.json
[ -f "$commands" ] || { echo "$commands missing: configure with CMAKE_EXPORT_COMPILE_COMMANDS=ON"; exit 2; }
layers=(platform song player frontend)
for layer in "${layers[@]}"; do
  [ -d "$root/$layer" ] || { echo "layer folder $layer/ missing"; exit 2; }
done
folders=("${layers[@]/#/$root/}")
offences=()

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

# A link makes a file of one layer the file of another, or of none: the four folders hold real files.
while IFS= read -r link; do
  offences+=("${link#"$root"/}: a symbolic link (to $(readlink "$link")), refused in the layer folders")
done < <(find "${folders[@]}" -type l)

source_pattern='\.(c|cc|cpp|cxx|c\+\+|C|ixx|cppm)$'
mapfile -t files < <(find "${folders[@]}" -type f -regextype posix-extended \
  -regex '.*\.(c|cc|cpp|cxx|c\+\+|C|ixx|cppm|h|hh|hpp|hxx|h\+\+|H|ipp|inl|tpp|tcc)' | sort)

# The entries of compile_commands.json, one a line: directory, file and command, split by \037.
read_commands() {
  awk '
    function hex(digits,   i, v) {
      v = 0
      for (i = 1; i <= 4; i++) v = v * 16 + index("0123456789abcdef", tolower(substr(digits, i, 1))) - 1
      return v
    }
    { text = text $0 "\n" }
    END {
      n = length(text)
      for (i = 1; i <= n; i++) {
        c = substr(text, i, 1)
        if (c == "\"") {
          s = ""
          for (i++; i <= n && (c = substr(text, i, 1)) != "\""; i++) {
            if (c == "\\") {
              c = substr(text, ++i, 1)
              if (c == "n") c = "\n"; else if (c == "t") c = "\t"; else if (c == "r") c = "\r"
              else if (c == "u") { c = sprintf("%c", hex(substr(text, i + 1, 4))); i += 4 }
            }
            s = s c
          }
          if (want == "key") key = s
          else if (key == "directory") dir = s
          else if (key == "file") file = s
          else if (key == "command") command = s
        } else if (c == "{" || c == ",") want = "key"
        else if (c == ":") want = "value"
        else if (c == "}") {
          if (file != "" && command != "") print dir "\037" file "\037" command
          dir = file = command = ""
        }
      }
    }' "$1"
}

# Splits an entry's command as the shell that the build runs it with does (the command is the
# build's own): sets `words` without what writes an object or a dependency file, `object` to the
# object it writes, and `source_at` to the index of the source file (FILE, or the word after -c).
# Usage: split_command COMMAND FILE
split_command() {
  local raw=() i w after_c=-1
  set -f; eval "raw=($1)"; set +f
  words=(); source_at=-1; object=""
  for ((i = 0; i < ${#raw[@]}; i++)); do
    w=${raw[i]}
    case $w in
      -c) after_c=${#words[@]}; continue ;;
      -o) object=${raw[i + 1]:-}; i=$((i + 1)); continue ;;
      -MD|-MMD|-MP) continue ;;
      -MF|-MT|-MQ) i=$((i + 1)); continue ;;
    esac
    [ "$w" = "$2" ] && source_at=${#words[@]}
    words+=("$w")
  done
  [ "$source_at" -ge 0 ] || source_at=$after_c
}

# The compiler's own include folders (real paths) for a language: sets `own_dirs`. Only the flags
# that change the compiler's own folders are passed on, never the build's -I and -isystem.
declare -A own_dirs_of
compiler_dirs() {
  local lang=$1 compiler=$2 extra=() w key; shift 2
  for w in "$@"; do
    case $w in -stdlib=*|--sysroot=*|--target=*|-nostdinc*|-m32|-m64|-mx32) extra+=("$w") ;; esac
  done
  key="$lang $compiler ${extra[*]}"
  if [ -z "${own_dirs_of[$key]+set}" ]; then
    mapfile -t listed < <("$compiler" "${extra[@]}" -x "$lang" -E -v - </dev/null 2>&1 |
      awk '/^End of search list/ { on = 0 } on { sub(/^ */, ""); print } /^#include <...> search starts here:/ { on = 1 }')
    own_dirs_of[$key]=$([ ${#listed[@]} -eq 0 ] || realpath -q -- "${listed[@]}")
  fi
  own_dirs=${own_dirs_of[$key]}
}

language_of() { case "$1" in *.c) lang=c ;; *) lang=c++ ;; esac; }
absolute() { case "$2" in /*) echo "$2" ;; *) echo "$1/$2" ;; esac; }

mapfile -t entries < <(read_commands "$commands")
mapfile -t entry_real < <(for entry in "${entries[@]}"; do
  IFS=$'\037' read -r dir file _ <<<"$entry"; absolute "$dir" "$file"; done | xargs -r -d '\n' realpath -m --)
# A header runs with the command of a source of its layer's library (klox_song for song/, ...).
declare -A layer_entry compiled
for entry in "${entries[@]}"; do
  IFS=$'\037' read -r dir file command <<<"$entry"
  split_command "$command" "$file"
  for layer in "${layers[@]}"; do
    case "$object" in *"klox_$layer.dir/"*) [ -n "${layer_entry[$layer]:-}" ] || layer_entry[$layer]=$entry ;; esac
  done
done

# Each run of the preprocessor is a job: JOB.head holds "FILE real path" (or "-"), "NAME", "DIR"
# and "SYS folder" for each of the compiler's own folders; the job adds JOB.out (what -H prints)
# and JOB.ok when it preprocessed. Usage: start_job NAME REAL DIR LANG INPUT WORD...
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
jobs=0 running=0
start_job() {
  local name=$1 real=$2 dir=$3 lang=$4 input=$5 job=$work/$((++jobs)); shift 5
  compiler_dirs "$lang" "$@"
  { echo "FILE $real"; echo "NAME ${name#"$root"/}"; echo "DIR $dir"; [ -n "$own_dirs" ] && printf 'SYS %s\n' $own_dirs; } >"$job.head"
  ( cd "$dir" && "$@" -E -H -o /dev/null <<<"$input" >"$job.out" 2>&1 && : >"$job.ok" ) &
  if [ $((++running)) -ge 3 ]; then wait -n; running=$((running - 1)); fi
}
for i in "${!entries[@]}"; do
  real=${entry_real[i]}
  layer=${real#"$root"/}; layer=${layer%%/*}
  case " ${layers[*]} " in *" $layer "*) ;; *) continue ;; esac
  compiled[$real]=1
  IFS=$'\037' read -r dir file command <<<"${entries[i]}"
  split_command "$command" "$file"
  language_of "$real"
  start_job "$real" "$real" "$dir" "$lang" "" "${words[@]}"
done
for header in "${files[@]}"; do
  [[ $header =~ $source_pattern ]] && continue
  rel=${header#"$root"/}; layer=${rel%%/*}
  if [ -z "${layer_entry[$layer]:-}" ]; then
    offences+=("$rel: no compile command of klox_$layer to check it with"); continue
  fi
  IFS=$'\037' read -r dir file command <<<"${layer_entry[$layer]}"
  split_command "$command" "$file"
  language_of "$file"
  # Opened from a file of no layer, as its includers open it: a header is no main file.
  start_job "$header" - "$dir" "$lang" "#include \"$header\"" \
    "${words[@]:0:source_at}" -x "$lang" - "${words[@]:source_at+1}"
done
wait

# The jobs' listing, each header by its real path: every path is resolved in one go.
awk -v jobs=$jobs -v work="$work" '
  BEGIN {
    for (job = 1; job <= jobs; job++) {
      file = work "/" job
      while ((getline line < (file ".head")) > 0) {
        print line
        if (line ~ /^NAME /) name = substr(line, 6)
        if (line ~ /^DIR /) dir = substr(line, 5)
      }
      if ((getline line < (file ".ok")) < 0) {
        error = ""
        while ((getline line < (file ".out")) > 0) if (error == "" && line ~ /error/) error = line
        print "ERROR " name ": does not preprocess: " error
        continue
      }
      while ((getline line < (file ".out")) > 0) {
        if (line !~ /^\.+ /) continue
        n = index(line, " "); path = substr(line, n + 1)
        if (path !~ /^\//) path = dir "/" path
        print substr(line, 1, n) path
        if (!(path in seen)) { seen[path] = 1; print path >(work "/paths") }
      }
    }
  }' >"$work/raw"
touch "$work/paths"
xargs -r -d '\n' realpath -m -- <"$work/paths" >"$work/reals"

# A source file the build does not compile has no command to check it with, and is not the program.
for source in "${files[@]}"; do
  [[ $source =~ $source_pattern ]] && [ -z "${compiled[$source]:-}" ] &&
    offences+=("${source#"$root"/}: compiled by no target of the build")
done

# Judges each include the tracker's own files make, and lists the files of song/, player/ and
# frontend/ that the compiler opened ("OPENED path").
judged=$(awk -v root="$root" -v standard="$standard_headers" '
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
      best = ""
      for (i = 1; i <= nsys; i++)
        if (index(path, sys[i] "/") == 1) {
          name = substr(path, length(sys[i]) + 2)
          if (best == "" || length(name) < length(best)) best = name
        }
      return best
    }
    FILENAME ~ /\/paths$/ { path[FNR] = $0; next }
    FILENAME ~ /\/reals$/ { real[path[FNR]] = $0; next }
    /^FILE / { stack[0] = substr($0, 6); nsys = 0; next }
    /^SYS / { sys[++nsys] = substr($0, 5); next }
    /^ERROR / { print substr($0, 7); next }
    /^\.+ / {
      depth = index($0, " ") - 1
      to_path = real[substr($0, depth + 2)]
      stack[depth] = to_path
      from = stack[depth - 1]
      to = rank(to_path)
      if (to >= 1 && to <= 3 && !(to_path in opened)) { opened[to_path] = 1; print "OPENED " to_path }
      r = rank(from)
      if (r < 0 || r == 9) next
      short = substr(from, length(root) + 2)
      if (to >= 0) {
        if (to > r) print short ": reaches up or out to " substr(to_path, length(root) + 2)
      } else if (r > 0) {
        name = spelled(to_path)
        if (name == "")
          print short ": includes " to_path ", outside the compiler'"'"'s own folders (only platform/ may)"
        else if (index(standard, " " name " ") == 0)
          print short ": includes <" name ">, not a standard C or C++ header (only platform/ may)"
      }
    }' "$work/paths" "$work/reals" "$work/raw")
declare -A unlayered
while IFS= read -r line; do
  case $line in
    "") ;;
    "OPENED "*) unlayered[${line#OPENED }]=1 ;;
    *) offences+=("$line") ;;
  esac
done <<<"$judged"

# An include whose header a macro names hides what it reaches: outside platform/ there is none.
# The lines are spliced first and the comments dropped by GCC's own lexer (-fpreprocessed opens
# no header and expands no macro), so "#/**/include" and "#inc\<newline>lude" count too. Every
# file of ours there is read, and each one the compiler opened there: one run, a marker each.
for file in "${files[@]}"; do
  case $file in "$root"/platform/*) ;; *) unlayered[$file]=1 ;; esac
done
for lang in c c++; do
  group=()
  for file in "${!unlayered[@]}"; do
    case $lang:$file in c:*.c) group+=("$file") ;; c++:*.c) ;; c++:*) group+=("$file") ;; esac
  done
  [ ${#group[@]} -gt 0 ] || continue
  mapfile -t -O ${#offences[@]} offences < <(
    awk -v root="$root/" '
      FNR == 1 { if (held) print line; line = ""; held = 0; print "# 1 \"" substr(FILENAME, length(root) + 1) "\"" }
      { line = line $0; held++ }
      /\\$/ { line = substr(line, 1, length(line) - 1); next }
      { print line; while (--held > 0) print ""; line = ""; held = 0 }
      END { if (held) print line }' "${group[@]}" |
    g++ -x $lang -fpreprocessed -E - 2>/dev/null |
    awk '/^# [0-9]+ "/ { at = $2 - 1; name = substr($0, index($0, "\"") + 1); sub(/"[^"]*$/, "", name); next }
      { at++ }
      /^[ \t]*(#|%:)[ \t]*(include|include_next|import)[ \t]*([^ \t<"_]|$)/ {
        print name ":" at ": " $0 "   <- an include through a macro"
      }')
done

[ ${#offences[@]} -eq 0 ] && exit 0
printf '%s\n' "${offences[@]}" | sort -u
exit 1
