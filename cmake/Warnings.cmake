# Warnings and sanitizers for every target of ours.
add_library(quarrowen_options INTERFACE)
target_compile_options(quarrowen_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wconversion -Wsign-conversion -Wnull-dereference -Wimplicit-fallthrough)
target_include_directories(quarrowen_options INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_definitions(quarrowen_options INTERFACE
  QUARROWEN_VERSION="${PROJECT_VERSION}"
  QUARROWEN_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
if(QUARROWEN_SANITIZE)
  target_compile_options(quarrowen_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(quarrowen_options INTERFACE -fsanitize=address,undefined)
endif()

# A static library of ours from every source file in the calling folder.
function(quarrowen_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC quarrowen_options ${ARG_DEPS})
  else()
    # A folder still being started: nothing to compile yet.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE quarrowen_options ${ARG_DEPS})
  endif()
endfunction()
