# Helpers every folder uses to declare what it builds.
#
#   add_deliverable(<name> SHARED|PROGRAM SOURCES ... [PUBLIC_HEADERS ...] [LIBS ...]
#                   [PUBLIC_LIBS ...] [INCLUDES ...])
#       A shared library (lib<name>.so) or a program under the exact delivered name,
#       written to the one output directory. The calling folder is private to the
#       target: other targets see only a library's public headers (PUBLIC_HEADERS,
#       paths relative to the calling folder; by default <name>.h when the folder has
#       it), through linking <name>, or <name>_headers for header-only use.
#   add_public_headers(<target> <header>...)
#       Adds public headers (paths relative to the calling folder) to a library, also
#       a static, object or interface one; a folder that adds sources to another
#       folder's library names its headers that belong to the library's interface so.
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
#       a test that replays the corpus; without WITH_TESTS the plain program is
#       left out of the default build.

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

# A library's public headers are linked (symbolic links, made at configure time)
# into a folder of their own, <build>/public/<target>, and only that folder reaches
# the targets that use the library, through the INTERFACE library <target>_headers
# that the library links PUBLIC. Its source folder stays private, so including
# another library's internal header fails to compile instead of quietly tying the
# two together. Links, not copies: an edited header is seen at once.
set(PUBLIC_HEADERS_ROOT "${CMAKE_BINARY_DIR}/public")

function(add_public_headers target)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "add_public_headers: ${target} is not a target")
  endif()
  set(dir "${PUBLIC_HEADERS_ROOT}/${target}")
  if(NOT TARGET ${target}_headers)
    # Made afresh on each configure, so a header dropped from the list is gone.
    file(REMOVE_RECURSE "${dir}")
    file(MAKE_DIRECTORY "${dir}")
    add_library(${target}_headers INTERFACE)
    target_include_directories(${target}_headers INTERFACE "${dir}")
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      target_link_libraries(${target} INTERFACE ${target}_headers)
    else()
      target_link_libraries(${target} PUBLIC ${target}_headers)
    endif()
  endif()
  foreach(header IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE
               OUTPUT_VARIABLE source)
    if(NOT EXISTS "${source}" OR IS_DIRECTORY "${source}")
      message(FATAL_ERROR "add_public_headers(${target}): no header ${source}")
    endif()
    cmake_path(GET source FILENAME leaf)
    if(IS_SYMLINK "${dir}/${leaf}")
      file(READ_SYMLINK "${dir}/${leaf}" existing)
      if(NOT existing STREQUAL source)
        message(FATAL_ERROR "add_public_headers(${target}): ${leaf} is both ${existing} and ${source}")
      endif()
    else()
      file(CREATE_LINK "${source}" "${dir}/${leaf}" SYMBOLIC)
    endif()
  endforeach()
endfunction()

function(add_deliverable name kind)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;INCLUDES;PUBLIC_LIBS;PUBLIC_HEADERS" ${ARGN})
  if(kind STREQUAL "SHARED")
    add_library(${name} SHARED ${ARG_SOURCES})
    if(NOT ARG_PUBLIC_HEADERS AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${name}.h")
      set(ARG_PUBLIC_HEADERS "${name}.h")
    endif()
    add_public_headers(${name} ${ARG_PUBLIC_HEADERS})
    # Unresolved symbols are an error, except where a folder opts out on purpose.
    project_no_undefined(${name})
  elseif(kind STREQUAL "PROGRAM")
    if(ARG_PUBLIC_HEADERS)
      message(FATAL_ERROR "add_deliverable(${name}): a program has no public headers")
    endif()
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

# The test programs share one precompiled header of GoogleTest and the standard
# headers most of them include: parsing those was most of a test file's compile.
# It belongs to a target of its own, compiled with the test programs' flags
# (-fPIE and -O0 included: GCC refuses a precompiled header made with other
# settings) and with none of their per-program definitions, which GCC allows.
#
# GCC's precompiled headers differ from build to build, so a compiler cache that
# hashed the header itself would miss on every test file of every fresh build.
# The cache is told to hash a checksum file beside it instead, rewritten each
# time the header is built from what decides its content: the compiler, the
# header list and the GoogleTest headers.
function(project_test_pch)
  set(dir "${CMAKE_BINARY_DIR}/test-pch")
  file(CONFIGURE OUTPUT "${dir}/test_pch.cpp"
       CONTENT "// The one source of the target that owns the test programs' precompiled header.\n")
  add_library(project_test_pch OBJECT "${dir}/test_pch.cpp")
  set_target_properties(project_test_pch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(project_test_pch PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE} $<$<CONFIG:Debug>:-O0>)
  target_link_libraries(project_test_pch PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  set(headers <gtest/gtest.h> <algorithm> <cstdio> <cstdlib> <cstring> <deque> <filesystem>
              <fstream> <functional> <map> <memory> <set> <sstream> <string> <vector>)
  target_precompile_headers(project_test_pch PRIVATE ${headers})
  if(PROJECT_TEST_LAUNCHER)
    set(pch "${CMAKE_BINARY_DIR}/CMakeFiles/project_test_pch.dir/cmake_pch.hxx.gch")
    get_target_property(gtest_includes GTest::gtest INTERFACE_INCLUDE_DIRECTORIES)
    string(JOIN " " header_words ${headers})
    string(JOIN "|" include_words ${gtest_includes})
    add_custom_command(
      OUTPUT "${pch}.sum"
      COMMAND "${CMAKE_COMMAND}" "-DOUT=${pch}.sum" "-DHEADERS=${header_words}" "-DINCLUDE_DIRS=${include_words}"
              "-DCOMPILER=${CMAKE_CXX_COMPILER} ${CMAKE_CXX_COMPILER_VERSION}" "-DGTEST=${GTest_VERSION}"
              -P "${CMAKE_SOURCE_DIR}/cmake/TestPchChecksum.cmake"
      DEPENDS "${pch}" "${CMAKE_SOURCE_DIR}/cmake/TestPchChecksum.cmake"
      COMMENT "Checksum of the test programs' precompiled header" VERBATIM)
    add_custom_target(project_test_pch_checksum DEPENDS "${pch}.sum")
    add_dependencies(project_test_pch_checksum project_test_pch)
    set_target_properties(project_test_pch PROPERTIES CXX_COMPILER_LAUNCHER "${PROJECT_TEST_LAUNCHER}")
  endif()
endfunction()

# What the compiler cache needs to cache files compiled with GCC's precompiled
# header (see above).
if(CCACHE_PROGRAM AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(PROJECT_TEST_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_PCH_EXTSUM=true
      "${CCACHE_PROGRAM}")
endif()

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
  # Test programs are most of the build, and large table-driven test bodies take
  # several times longer to compile optimised; the code under test keeps its flags.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Debug>:-O0>)
  target_compile_definitions(${name} PRIVATE
    TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    OUTPUT_DIR="${OUTPUT_DIR}")
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  if(TARGET project_test_pch)
    target_precompile_headers(${name} REUSE_FROM project_test_pch)
    # The header is C++ alone; a C source of a test program goes without.
    foreach(source IN LISTS ARG_SOURCES)
      if(source MATCHES "\\.c$")
        set_source_files_properties("${source}" PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
    if(TARGET project_test_pch_checksum)
      add_dependencies(${name} project_test_pch_checksum)
      set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "${PROJECT_TEST_LAUNCHER}")
    endif()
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
  # A Debug build only checks that benchmarks build; their numbers come from Release.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Debug>:-O0>)
endfunction()

function(add_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS;INCLUDES" ${ARGN})
  if(WITH_FUZZERS)
    add_executable(${name} ${ARG_SOURCES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${ARG_SOURCES} "${CMAKE_SOURCE_DIR}/tools/fuzz_replay_main.cpp")
    # The replay program serves only the corpus test: without tests it is
    # built on request alone.
    if(NOT WITH_TESTS)
      set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endif()
  _project_target_common(${name} LIBS ${ARG_LIBS} INCLUDES ${ARG_INCLUDES})
  if(WITH_TESTS AND NOT WITH_FUZZERS AND ARG_CORPUS)
    add_test(NAME ${name}.corpus COMMAND ${name} "${ARG_CORPUS}")
  endif()
endfunction()
