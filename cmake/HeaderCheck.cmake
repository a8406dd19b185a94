# Compiles every header of ours on its own: one generated source per header that includes it
# twice and nothing else, so a header that leans on what its includers happened to include
# before it, or that lacks its include guard, breaks the build. The sources sit in the build
# tree and are rewritten only when a header comes or goes.
#
# Some 300 headers take about two minutes on two cores, too long for every build: the target
# stays out of `all` and the ctest entry header-check builds it, so the suite checks it.
function(quarrowen_header_check name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
         ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    foreach(header ${headers})
      string(REGEX REPLACE "[/.]" "_" stem ${header})
      set(source ${CMAKE_BINARY_DIR}/header-check/${stem}.cpp)
      file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n#include \"${header}\"\n")
      list(APPEND sources ${source})
    endforeach()
  endforeach()
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  # Nothing here is linked or run: compile as cheaply as possible.
  target_compile_options(${name} PRIVATE -O0 -g0)
  if(QUARROWEN_TESTS)
    add_test(NAME header-check
             COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${name})
    set_tests_properties(header-check PROPERTIES LABELS tools TIMEOUT 1200)
  endif()
endfunction()
