#!/usr/bin/env bash
# The layer rule, checked on what the linker sees: every symbol that a layer library's archive
# uses (nm: undefined in one of its objects) must be defined in that archive, in the archive of a
# lower layer, or in a library the layer links: for every layer the C and C++ runtime that the
# compiler links into a program with the build's link flags (libstdc++, libm, libgcc, libc and,
# in a sanitizer build, its runtime), and for klox_platform also the system libraries it links.
# A symbol that only a higher layer defines is named (demangled) with the object that uses it.
# A weak reference that nothing below defines is left alone: the program runs without it.
# Usage: check_layer_symbols.sh [-c COMPILER] [-f LINK_FLAG]... [-l PLATFORM_LIBRARY]...
#          PLATFORM.a SONG.a PLAYER.a FRONTEND.a
# A platform library is a file or a name as -l takes it (m, dl). Fails when there is an offence.
set -uo pipefail
compiler=${CXX:-c++} link_flags=() platform_libraries=()
while getopts c:f:l: option; do
  case $option in
    c) compiler=$OPTARG ;;
    f) link_flags+=("$OPTARG") ;;
    l) platform_libraries+=("$OPTARG") ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 4 ] || { echo "usage: $0 [-c COMPILER] [-f LINK_FLAG]... [-l LIBRARY]... PLATFORM.a SONG.a PLAYER.a FRONTEND.a"; exit 2; }
archives=("$@")
for archive in "${archives[@]}"; do [ -f "$archive" ] || { echo "$archive missing: build it first"; exit 2; }; done

# The link command the compiler would run for a program: its library folders, libraries and the
# start and end objects it adds.
link_line=$("$compiler" "${link_flags[@]}" -### -o /dev/null layer_check.o 2>&1 | grep '^ ' | tail -1)
[ -n "$link_line" ] || { echo "$compiler shows no link command"; exit 2; }
set -f; eval "link_words=($link_line)"; set +f
search=() runtime=()
for word in "${link_words[@]}"; do
  case $word in
    -L?*) search+=("${word#-L}") ;;
    -l?*) runtime+=("$word") ;;
    /*.o|/*.a) runtime+=("$word") ;;
  esac
done

# Prints the files a library stands for: -lNAME or -l:FILE found as the linker finds it (a shared
# library before an archive in each folder), and a linker script's own inputs in its place.
library_files() {
  local library=$1 depth=${2:-0} dir name found="" word magic
  case $library in
    -l:*) name=${library#-l:}; for dir in "${search[@]}"; do [ -e "$dir/$name" ] && { found=$dir/$name; break; }; done ;;
    -l*) name=${library#-l}
         for dir in "${search[@]}"; do
           if [ -e "$dir/lib$name.so" ]; then found=$dir/lib$name.so; break; fi
           if [ -e "$dir/lib$name.a" ]; then found=$dir/lib$name.a; break; fi
         done ;;
    *) found=$library ;;
  esac
  [ -n "$found" ] && [ -e "$found" ] || { echo "MISSING $library"; return; }
  LC_ALL=C read -r -n 4 magic <"$found"
  case $magic in
    $'\177ELF'|'!<ar') echo "$found" ;;
    *) [ "$depth" -lt 3 ] || return
       for word in $(awk '{ text = text " " $0 } END { gsub(/\/\*([^*]|\*+[^*\/])*\*+\//, " ", text)
                                                      gsub(/OUTPUT_[A-Z]+ *\([^)]*\)|[()]/, " ", text); print text }' "$found"); do
         case $word in
           *[!A-Z_]*) ;;
           *) continue ;;
         esac
         case $word in /*|-l*) library_files "$word" $((depth + 1)) ;; *) library_files "-l:$word" $((depth + 1)) ;; esac
       done ;;
  esac
}

# The symbols a list of library files defines, one a line: "TAG name" (version suffixes dropped).
defined_by() {
  local tag=$1 shared=() static=() file; shift
  for file; do case $file in *.so|*.so.*) shared+=("$file") ;; *) static+=("$file") ;; esac; done
  {
    [ ${#shared[@]} -eq 0 ] || nm -D --defined-only -P "${shared[@]}"
    [ ${#static[@]} -eq 0 ] || nm -g --defined-only -P "${static[@]}"
  } 2>/dev/null | awk -v tag="$tag" 'NF >= 2 && $1 !~ /:$/ { sub(/@.*/, "", $1); print tag, $1 }'
}

set -f  # a linker script's words are names, never patterns
mapfile -t runtime_files < <(for library in "${runtime[@]}"; do library_files "$library"; done | sort -u)
mapfile -t platform_files < <(for library in "${platform_libraries[@]}"; do
  case $library in /*) library_files "$library" ;; *) library_files "-l$library" ;; esac; done | sort -u)
missing=$(printf '%s\n' "${runtime_files[@]}" "${platform_files[@]}" | sed -n 's/^MISSING //p')
[ -z "$missing" ] || { echo "libraries not found: $missing"; exit 2; }

layer_names=(klox_platform klox_song klox_player klox_frontend)
{
  defined_by RUNTIME "${runtime_files[@]}"
  defined_by PLATFORM "${platform_files[@]}"
  nm -A -P -g "${archives[@]}"
} | awk -v names="${layer_names[*]}" -v paths="$(printf '%s\n' "${archives[@]}")" '
  # What the linker itself defines for a program.
  function linker_made(name) {
    return name ~ /^(_GLOBAL_OFFSET_TABLE_|_DYNAMIC|__ehdr_start|__executable_start|__dso_handle|__TMC_END__|_edata|_end|__bss_start|_etext|__GNU_EH_FRAME_HDR)$/ ||
      name ~ /^__(start|stop)_/ || name ~ /^__(preinit|init|fini)_array_(start|end)$/
  }
  BEGIN {
    split(names, layer, " ")
    for (i = split(paths, path, "\n"); i > 0; i--) rank_of[path[i]] = i - 1
  }
  $1 == "RUNTIME" { runtime[$2] = 1; next }
  $1 == "PLATFORM" { platform[$2] = 1; next }
  {
    archive = $1; sub(/\[[^[]*$/, "", archive)
    member = substr($1, length(archive) + 2); sub(/\]:$/, "", member)
    rank = rank_of[archive]; name = $2; type = $3
    if (type == "U" || type == "w" || type == "v") {
      n++; user_rank[n] = rank; user[n] = member; used[n] = name; weak[n] = (type != "U")
    } else {
      if (!(name in lowest) || rank < lowest[name]) { lowest[name] = rank; owner[name] = member }
    }
  }
  END {
    for (i = 1; i <= n; i++) {
      name = used[i]; rank = user_rank[i]
      if (name in lowest && lowest[name] <= rank) continue
      where = layer[rank + 1] ": " user[i] " uses " name
      if (name in lowest)
        print where ", defined only in a higher layer: " layer[lowest[name] + 1] " (" owner[name] ")"
      else if (name in runtime || (rank == 0 && name in platform) || weak[i] || linker_made(name)) continue
      else if (name in platform)
        print where ", which only a library of klox_platform defines"
      else
        print where ", which no layer at or below it nor a library it links defines"
    }
  }' | c++filt | sort -u | grep . && exit 1
exit 0
