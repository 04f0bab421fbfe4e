# kelbo_add_gtest(<name> SOURCES <files...> LIBS <targets...> [RESOURCE_LOCK <resource>])
# Builds a GoogleTest program and registers each of its tests with CTest.
# GUI tests run on Qt's offscreen platform. RESOURCE_LOCK: the program's tests share a file that
# they cannot each have their own of, so CTest never runs two of them at once.
function(kelbo_add_gtest name)
  cmake_parse_arguments(ARG "" "RESOURCE_LOCK" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/LocaleFromEnvironment.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  # The test environment comes through a launcher: a list given as the ENVIRONMENT property of
  # discovered tests would keep only its first entry.
  set(env QT_QPA_PLATFORM=offscreen KELBO_SOURCE_DIR=${PROJECT_SOURCE_DIR} KELBO_BINARY_DIR=${PROJECT_BINARY_DIR})
  if(KELBO_SANITIZE)
    list(APPEND env LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0)
  endif()
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${env}")
  # Listing the tests takes a fraction of a second; the limit is for a busy machine.
  if(ARG_RESOURCE_LOCK)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
      PROPERTIES RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300)
  endif()
endfunction()
