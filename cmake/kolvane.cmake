# kolvane_library(NAME DIRS dir... [EXCLUDE file...])
# A static library of the .cpp files directly in the named folders. Header
# targets and other libraries live in their own subfolders, so the glob is
# not recursive.
function(kolvane_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${ex})
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_BINARY_DIR}/stubs/${name}_empty.cpp)
    file(WRITE ${stub} "// ${name}: nothing built yet\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PUBLIC KOLVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# kolvane_test_build_options(TARGET): how a test program's own sources are
# compiled. Most of a build's time goes into the tests, and optimising them
# fully doubles it. The code under test keeps the libraries' flags; the
# tests' own code is optimised lightly (unoptimised, some tests run ten times
# slower under valgrind) and has line tables only, which still name file and
# line in every failure and valgrind or sanitizer report. At -O1 GCC 12
# warns of copies out of bounds and reads past the end inside std::string
# wherever a test assigns a joined string to a fixed-length text: false
# warnings of that version's optimiser, like the one of overlapping copies
# in CMakeLists.txt. The data-race build keeps full debug information.
# The sanitizer build instruments every line, which makes optimising the
# tests' own code cost more than it saves at run time: there they are not
# optimised at all.
function(kolvane_test_build_options target)
  if(KOLVANE_SANITIZE)
    target_compile_options(${target} PRIVATE -O0 -g1)
  elseif(NOT KOLVANE_SANITIZE_THREAD)
    target_compile_options(${target} PRIVATE -O1 -g1)
  endif()
  if(NOT KOLVANE_SANITIZE_THREAD)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overread)
    endif()
  endif()
endfunction()

# kolvane_tests(NAME DIR LIBS lib...): one GoogleTest program of the .cpp
# files in tests/DIR; every test case runs in its own process under CTest.
function(kolvane_tests name dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} test_support GTest::gmock)
  kolvane_test_build_options(test_${name})
  add_dependencies(test_${name} kolvane_data)
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  # The same tests again with the on-screen view following the model: they
  # must pass unchanged. (The test entry point chooses the offscreen platform
  # itself; ENVIRONMENT takes one variable here, as a list would be split
  # into separate properties.)
  if(NOT name MATCHES "^(kit|kit_qt|view)$")
    gtest_discover_tests(test_${name}
      DISCOVERY_MODE PRE_TEST
      TEST_SUFFIX "/view"
      PROPERTIES ENVIRONMENT "KOLVANE_TEST_VIEW=1")
  endif()
endfunction()
