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

# Optimisation of the libraries and the program: -O2, as distributions build.
# The test script builds with -O1: the tests spend their time in the database
# engine and in Qt, and a lighter optimisation halves the compile time of a
# clean test build.
set(QAB_OPTIMIZATION "-O2" CACHE STRING "Optimisation flags of the libraries and the program")
set(CMAKE_CXX_FLAGS_RELEASE "${QAB_OPTIMIZATION} -DNDEBUG")

# The LLVM linker when it is there: it links the many test programs several
# times faster than the GNU linker.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" QAB_HAVE_LLD)
if(QAB_HAVE_LLD)
  add_link_options("-fuse-ld=lld")
endif()

# Unity builds: each target's sources are compiled a batch at a time, so the
# Qt and GoogleTest headers are read once a batch instead of once a file (a
# clean build takes about a third of the time). Files of one target therefore
# must not define the same name at file scope, even in an anonymous
# namespace: give such helpers a name of their own file. A developer working
# on one file may configure with -DQAB_UNITY_BUILD=OFF.
option(QAB_UNITY_BUILD "Compile the sources of each target in batches" ON)
set(CMAKE_UNITY_BUILD ${QAB_UNITY_BUILD})
set(QAB_UNITY_BATCH_SIZE 12 CACHE STRING "Sources per unity batch (0: a whole target in one)")
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${QAB_UNITY_BATCH_SIZE})
# No precompiled headers: measured with GCC 12 on this code base, a Qt
# precompiled header (about 145 MB per target) cost more to build and to map
# into every compilation than it saved in parsing (a clean build took 25 CPU
# minutes with it, 15 without).

# qab_apply_options(<target>): the warnings every target is built with.
function(qab_apply_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(QAB_UNITY_BUILD)
    # In a batch every source is an included file, for which GCC reports a
    # test's class deriving from a fixture of an anonymous namespace.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# qab_add_library(<name> [SUBDIRS <folders...>] DEPENDS <targets...>)
# One static library of all .cpp/.h files in the calling folder and in the
# feature sub-folders named by SUBDIRS (one level each); the include root is
# the source root, so headers are included as "folder/Header.h" or
# "folder/feature/Header.h".
function(qab_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;SUBDIRS" ${ARGN})
  set(patterns "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  foreach(sub IN LISTS ARG_SUBDIRS)
    list(APPEND patterns "${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.h")
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  if(NOT sources)
    return()  # a folder whose first file has not arrived yet
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  qab_apply_options(${name})
endfunction()
