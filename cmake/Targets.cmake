# How a folder becomes a target. Sources are globbed: adding a file needs no change to the build.

include(GoogleTest)

# Sets `out` to the .cpp files below `dirs`, less those below `excluded`.
function(ostrel_glob_sources out dirs excluded)
  list(TRANSFORM dirs APPEND /*.cpp)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${dirs})
  foreach(dir IN LISTS excluded)
    list(FILTER sources EXCLUDE REGEX "^${dir}/")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# ostrel_add_library(name DIRS dir... [EXCLUDE dir...] [PUBLIC lib...] [PRIVATE lib...])
function(ostrel_add_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DIRS;EXCLUDE;PUBLIC;PRIVATE")
  ostrel_glob_sources(sources "${arg_DIRS}" "${arg_EXCLUDE}")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()

# ostrel_add_tests(name LABEL unit|e2e DIRS dir... [EXCLUDE dir...] [LINK lib...])
function(ostrel_add_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL" "DIRS;EXCLUDE;LINK")
  ostrel_glob_sources(sources "${arg_DIRS}" "${arg_EXCLUDE}")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_LINK} ostrel_test_support GTest::gmock_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES LABELS ${arg_LABEL})
endfunction()
