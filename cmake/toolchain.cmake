# Compiler, linker and cache settings shared by every target.

find_program(TOVEX_CCACHE ccache)
if(TOVEX_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${TOVEX_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${TOVEX_CCACHE})
endif()

find_program(TOVEX_MOLD mold)
find_program(TOVEX_LLD ld.lld)
if(TOVEX_MOLD)
  add_link_options(-fuse-ld=mold)
elseif(TOVEX_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Bit-exact float arithmetic where the games rely on it.
add_compile_options(-ffp-contract=off)

set(TOVEX_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)
# GCC 12's optimiser reports overlapping copies inside std::string that cannot happen (-Wrestrict
# false positives at -O2 and above); later releases no longer do.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND TOVEX_WARNINGS -Wno-restrict)
endif()

set(TOVEX_SANITIZE "" CACHE STRING "Sanitizers: empty, address or thread")
if(TOVEX_SANITIZE STREQUAL "address")
  # float-cast-overflow: a float that does not fit the integer it is cast to.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
elseif(TOVEX_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Thin archives: a layer's static library refers to its object files instead of copying them, which
# halves the build tree of a sanitizer build.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()
