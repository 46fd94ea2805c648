# The object library standard_headers: every standard C and C++ header, compiled with the build's
# own flags. The layer check (check_layers.sh) reads from the build's deps log what it opened:
# outside the source tree, those files are the only ones an object above platform/ may open.
# So <vector> is the compiler's own (not one an -I folder shadows), and what it opens in turn
# counts as standard too; a library's header (GLFW, zlib) or a system one that no standard
# header opens (<sys/stat.h>, <dlfcn.h>) does not.
set(KLOX_STANDARD_HEADERS
  algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex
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
  stdnoreturn.h string.h tgmath.h threads.h time.h uchar.h wchar.h wctype.h)
# C++ opens them all, C the .h ones; a name this compiler does not have is left out.
set(cxx_text "")
set(c_text "")
foreach(name IN LISTS KLOX_STANDARD_HEADERS)
  set(line "#if __has_include(<${name}>)\n#include <${name}>\n#endif\n")
  string(APPEND cxx_text "${line}")
  if(name MATCHES "[.]h$")
    string(APPEND c_text "${line}")
  endif()
endforeach()
file(CONFIGURE OUTPUT standard_headers.cpp CONTENT "${cxx_text}" @ONLY)
file(CONFIGURE OUTPUT standard_headers.c CONTENT "${c_text}" @ONLY)
add_library(standard_headers OBJECT ${CMAKE_CURRENT_BINARY_DIR}/standard_headers.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/standard_headers.c)
