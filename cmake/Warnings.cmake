# Project-wide warning and sanitizer flags, applied through one interface target.
add_library(zorvik_flags INTERFACE)
target_compile_options(zorvik_flags INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
if(ZORVIK_WERROR)
  target_compile_options(zorvik_flags INTERFACE -Werror)
endif()
if(ZORVIK_SANITIZE)
  target_compile_options(zorvik_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
  target_link_options(zorvik_flags INTERFACE -fsanitize=address,undefined)
endif()
