# The kit's fixtures, control data, member sets and golden runner.
target_sources(generator_testkit PRIVATE
  "${CMAKE_CURRENT_LIST_DIR}/members.cpp" "${CMAKE_CURRENT_LIST_DIR}/controldata.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/fixtures.cpp" "${CMAKE_CURRENT_LIST_DIR}/goldens.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/modelbuilder.cpp")
target_compile_definitions(generator_testkit PRIVATE
  TESTKIT_FIXTURE_DIR="${CMAKE_CURRENT_LIST_DIR}/fixtures"
  TESTKIT_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/goldens"
  TESTKIT_OUTPUT_DIR="${OUTPUT_DIR}")

add_folder_tests(generator_testkit_fixture_tests
                 SOURCES "${CMAKE_CURRENT_LIST_DIR}/fixturetests/controldata_test.cpp"
                         "${CMAKE_CURRENT_LIST_DIR}/fixturetests/fixtures_test.cpp"
                         "${CMAKE_CURRENT_LIST_DIR}/fixturetests/goldens_test.cpp"
                         "${CMAKE_CURRENT_LIST_DIR}/fixturetests/modelbuilder_test.cpp"
                 LIBS generator_testkit DEPENDS YRBCME40 generator_templates)
