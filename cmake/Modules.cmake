# lumika_add_module(name sources...): a module the program loads when it
# first needs it (src/sound/ModuleLoader.h), so that starting the program
# maps none of the libraries the module links. Built into the build's bin
# folder beside the programs, with only its entry visible; installed where
# the loader looks: the module folder, or beside the programs on Windows.
function(lumika_add_module name)
  add_library(${name} MODULE ${ARGN})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin
                                           RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin
                                           CXX_VISIBILITY_PRESET hidden AUTOMOC OFF)
  # Loaded by its path and linking only the system's libraries, a module
  # needs no search path. Without one CMake has nothing to pad: it pads the
  # build tree's path to the installed one's length with empty entries, each
  # of which has the loader look in the current folder first. A module that
  # links a shared layer sets its own (the folder it is installed in).
  set_target_properties(${name} PROPERTIES INSTALL_RPATH "")
  set(dir ${LUMIKA_MODULE_DIR})
  if(WIN32)
    set(dir ${CMAKE_INSTALL_BINDIR})
  endif()
  install(TARGETS ${name} LIBRARY DESTINATION ${dir} RUNTIME DESTINATION ${dir})
endfunction()
