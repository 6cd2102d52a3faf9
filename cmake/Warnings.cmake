# Project-wide warning and sanitizer flags, applied through one interface target.
add_library(zorvik_flags INTERFACE)
target_compile_options(zorvik_flags INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
if(ZORVIK_WERROR)
  target_compile_options(zorvik_flags INTERFACE -Werror)
endif()
# g++ 12 at -O3 reports impossible overlaps inside std::string's own copies (GCC bug 105329,
# e.g. for "+" + text); the finding is the compiler's, not the code's.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(zorvik_flags INTERFACE -Wno-restrict)
endif()
if(ZORVIK_SANITIZE)
  target_compile_options(zorvik_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
  target_link_options(zorvik_flags INTERFACE -fsanitize=address,undefined)
endif()
