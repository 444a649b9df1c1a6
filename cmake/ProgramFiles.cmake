# Read-only files that the program finds in its program folder (skins,
# language files, the languages' region tables ...).
#
# qab_add_program_files(<folder> FILES <file>...)
# Each file, named relative to <folder> of the calling source folder, goes
# to <folder> of the program folder, keeping its relative path: beside the
# program in the build tree (its program folder when it runs from there) and
# to "<prefix>/share/quelmarin-addressbook/<folder>" when installed (the
# program folder of an installed program, see TAppInfo::ExePath). A file
# changed in the source tree is copied again at the next build.
include(GNUInstallDirs)
set(QAB_INSTALL_DATA_DIR "${CMAKE_INSTALL_DATADIR}/quelmarin-addressbook")

function(qab_add_program_files folder)
  cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
  if(NOT TARGET quelmarin-addressbook)
    return()
  endif()
  get_target_property(program_dir quelmarin-addressbook BINARY_DIR)
  foreach(file IN LISTS ARG_FILES)
    configure_file("${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${file}" "${program_dir}/${folder}/${file}" COPYONLY)
    get_filename_component(subfolder "${folder}/${file}" DIRECTORY)
    install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${file}" DESTINATION "${QAB_INSTALL_DATA_DIR}/${subfolder}")
  endforeach()
endfunction()
