# Compiler launcher, warnings, precompiled headers and the helpers that every
# target of the project is declared with.

# ccache with paths taken relative to the source root (so a fresh clone in
# another folder reuses the cache); set here so that every build folder gets it.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND}" -E env
      "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
      "CCACHE_NOHASHDIR=1"
      "CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime"
      "${CCACHE_PROGRAM}")
endif()

set(CMAKE_AUTOMOC ON)
# No precompiled headers: measured with GCC 12 on this code base, a Qt
# precompiled header (about 145 MB per target) cost more to build and to map
# into every compilation than it saved in parsing (a clean build took 25 CPU
# minutes with it, 15 without).

# qab_apply_options(<target>): the warnings every target is built with.
function(qab_apply_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# qab_add_library(<name> DEPENDS <targets...>)
# One static library of all .cpp/.h files in the calling folder (not in sub
# folders); the include root is the source root, so headers are included as
# "folder/Header.h".
function(qab_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  if(NOT sources)
    return()  # a folder whose first file has not arrived yet
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  qab_apply_options(${name})
endfunction()
