# Every .cpp below the given folders of the current source folder.
function(tovex_sources out)
  set(sources "")
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# tovex_layer(NAME DIRS dir... LINKS lib...)
# One static library per layer; its sources are every .cpp below the given folders, so adding a
# file to a module needs no build-file change.
function(tovex_layer name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
  tovex_sources(sources ${ARG_DIRS})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${TOVEX_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
  endif()
endfunction()

# tovex_test(NAME DIRS dir... LINKS lib... [LABELS label...])
# One test program per layer; CTest sees each GoogleTest case on its own.
function(tovex_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS;LABELS" ${ARGN})
  tovex_sources(sources ${ARG_DIRS})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${TOVEX_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock tovex_test_main)
  # Tests run beside an up-to-date application folder.
  if(TARGET tovex_resources)
    add_dependencies(${name} tovex_resources)
  endif()
  include(GoogleTest)
  # Listing a sanitizer build's cases can take well over the default 5 s on a loaded machine.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    PROPERTIES LABELS "${name};${ARG_LABELS}"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
