# Helpers every folder uses to declare what it builds.
#
#   add_deliverable(<name> SHARED|PROGRAM SOURCES ... [LIBS ...] [INCLUDES ...])
#       A shared library (lib<name>.so) or a program under the exact delivered name,
#       written to the one output directory.
#   add_module(<name> SOURCES ... [LIBS ...])
#       A shared object loaded by name at run time (test modules, stand-ins).
#   add_folder_tests(<name> [SOURCES ...] [LIBS ...])
#       One GoogleTest program from the calling folder's tests/*.cpp (or SOURCES),
#       registered with CTest test by test.
#   add_bench(<name> SOURCES ... [LIBS ...])
#       A Google Benchmark program (built only with WITH_BENCH).
#   add_fuzzer(<name> SOURCES ... [LIBS ...] [CORPUS dir])
#       A libFuzzer target when WITH_FUZZERS is on; otherwise a plain program that
#       feeds each file named on its command line to the target, and (given CORPUS)
#       a test that replays the corpus.

# Shared libraries must resolve every symbol at link time. clang leaves the
# sanitizer runtime out of shared libraries (the program brings it), so the
# check is skipped in clang sanitizer builds.
function(project_no_undefined target)
  if(NOT (CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND (WITH_SANITIZERS OR WITH_FUZZERS)))
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

function(_project_target_common target)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES" ${ARGN})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_INCLUDES})
  if(ARG_LIBS)
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  endif()
endfunction()

function(add_deliverable name kind)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;INCLUDES;PUBLIC_LIBS" ${ARGN})
  if(kind STREQUAL "SHARED")
    add_library(${name} SHARED ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    # Unresolved symbols are an error, except where a folder opts out on purpose.
    project_no_undefined(${name})
  elseif(kind STREQUAL "PROGRAM")
    add_executable(${name} ${ARG_SOURCES})
  else()
    message(FATAL_ERROR "add_deliverable: kind must be SHARED or PROGRAM")
  endif()
  if(ARG_PUBLIC_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS})
  endif()
  _project_target_common(${name} LIBS ${ARG_LIBS} INCLUDES ${ARG_INCLUDES})
endfunction()

function(add_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;INCLUDES" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  _project_target_common(${name} LIBS ${ARG_LIBS} INCLUDES ${ARG_INCLUDES})
endfunction()

function(add_folder_tests name)
  if(NOT WITH_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;INCLUDES;DEPENDS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
                             ${CMAKE_CURRENT_SOURCE_DIR}/tests ${ARG_INCLUDES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    OUTPUT_DIR="${OUTPUT_DIR}")
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
                       PROPERTIES TIMEOUT 300)
endfunction()

function(add_bench name)
  if(NOT WITH_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;INCLUDES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _project_target_common(${name} LIBS ${ARG_LIBS} benchmark::benchmark INCLUDES ${ARG_INCLUDES})
endfunction()

function(add_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS;INCLUDES" ${ARGN})
  if(WITH_FUZZERS)
    add_executable(${name} ${ARG_SOURCES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${ARG_SOURCES} "${CMAKE_SOURCE_DIR}/tools/fuzz_replay_main.cpp")
  endif()
  _project_target_common(${name} LIBS ${ARG_LIBS} INCLUDES ${ARG_INCLUDES})
  if(WITH_TESTS AND NOT WITH_FUZZERS AND ARG_CORPUS)
    add_test(NAME ${name}.corpus COMMAND ${name} "${ARG_CORPUS}")
  endif()
endfunction()
