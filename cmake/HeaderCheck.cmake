# zorvik_add_header_check(TARGET LIBRARY ROOT HEADER...): an object library that compiles
# each header on its own, included by its path under ROOT, with what LIBRARY offers.
function(zorvik_add_header_check target library root)
  set(checks "")
  foreach(header IN LISTS ARGN)
    file(RELATIVE_PATH rel ${root} ${header})
    string(MAKE_C_IDENTIFIER ${rel} stem)
    set(check ${CMAKE_CURRENT_BINARY_DIR}/header_checks/${stem}.cpp)
    file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${rel}\"\n")
    list(APPEND checks ${check})
  endforeach()
  add_library(${target} OBJECT ${checks})
  target_link_libraries(${target} PRIVATE ${library})
endfunction()
