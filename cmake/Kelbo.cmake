# kelbo_add_gtest(<name> SOURCES <files...> LIBS <targets...>)
# Builds a GoogleTest program and registers each of its tests with CTest.
# GUI tests run on Qt's offscreen platform.
function(kelbo_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KELBO_SOURCE_DIR=${PROJECT_SOURCE_DIR};KELBO_BINARY_DIR=${PROJECT_BINARY_DIR}")
endfunction()
