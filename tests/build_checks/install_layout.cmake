# Installs the build BUILD_DIR into a scratch prefix under WORK and runs the installed
# simulator from another working folder: it must start on the installed data
# (share/zorvik), which a broken table there proves.
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()
foreach(file bin/zorvik-sim bin/zorvik-reportd share/zorvik/settings.json
             share/zorvik/tables/Unit.json share/zorvik/lang/en.json
             share/zorvik/reportd/wheel_table.json)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

file(MAKE_DIRECTORY ${WORK}/elsewhere)
file(WRITE ${WORK}/script.txt "wait 1\ndump\n")
function(run_installed_sim)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${WORK}/config
            ${prefix}/bin/zorvik-sim --data-dir ${WORK}/save --script ${WORK}/script.txt
    WORKING_DIRECTORY ${WORK}/elsewhere
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(rc ${rc} PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run_installed_sim()
if(NOT rc EQUAL 0 OR NOT out MATCHES "^{\"")
  message(FATAL_ERROR "the installed zorvik-sim did not run (${rc}):\n${err}${out}")
endif()

file(WRITE ${prefix}/share/zorvik/tables/Unit.json "{ broken")
run_installed_sim()
string(FIND "${err}" "${prefix}/share/zorvik/tables/Unit.json" named)
if(rc EQUAL 0 OR named EQUAL -1)
  message(FATAL_ERROR "a broken installed table must stop the start and be named (${rc}):\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
message(STATUS "the installed zorvik-sim runs on ${prefix}/share/zorvik")
