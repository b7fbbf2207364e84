# Warning flags for every target of the project.
function(quintor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers)
  if(QUINTOR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Adds the CMakeLists.txt of each listed folder; a folder listed without one is an error.
macro(quintor_add_subdirectories)
  foreach(dir ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${dir}: listed, but has no CMakeLists.txt")
    endif()
    add_subdirectory(${dir})
  endforeach()
endmacro()

# The folders of src/ the sources of a folder may include from, besides its own:
#   quintor_include_rule(frame/chrome BELOW frame/model frame/format)
# A folder inside another one may also include what the outer one's folders below it may;
# the outer folder may include its inner ones. tests/layers checks every include of src/.
function(quintor_include_rule folder)
  cmake_parse_arguments(ARG "" "" "BELOW" ${ARGN})
  list(JOIN ARG_BELOW "," below)
  set_property(GLOBAL APPEND PROPERTY QUINTOR_INCLUDE_RULES "${folder}=${below}")
endfunction()

# One static library per folder of the program, named quintor_<folder>: it links, and its
# sources include, only the folders below it and the platform.
#   quintor_layer(NAME SOURCES a.cpp b.cpp BELOW quintor_lists quintor_regions)
function(quintor_layer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;BELOW" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_BELOW} quintor_platform)
  quintor_warnings(${name})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT name STREQUAL "quintor_${folder}")
    message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}: the library of this folder is quintor_${folder}")
  endif()
  list(TRANSFORM ARG_BELOW REPLACE "^quintor_" "")
  quintor_include_rule(${folder} BELOW ${ARG_BELOW} platform)
endfunction()
