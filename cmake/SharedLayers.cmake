# The layer libraries of src/ as shared libraries, so that a change in one
# relinks that library alone and not every test and tool above it. For the
# developer's edit-build-test loop; without export macros this holds on
# Linux only (a Windows DLL would export nothing), and the fuzz build keeps
# them static, as its instrumented runtime lives in the executables.
#
# A layer library is `add_library(lumika_<layer> ...)` with no type: it
# follows BUILD_SHARED_LIBS, which this option sets.
if(UNIX AND NOT APPLE AND NOT LUMIKA_FUZZ)
  set(shared_layers_default ON)
else()
  set(shared_layers_default OFF)
endif()
option(LUMIKA_SHARED_LAYERS "Build the layer libraries as shared libraries (faster relinks)" ${shared_layers_default})
if(LUMIKA_SHARED_LAYERS AND LUMIKA_FUZZ)
  message(FATAL_ERROR "The fuzz build needs the layer libraries static: -DLUMIKA_SHARED_LAYERS=OFF")
endif()
set(BUILD_SHARED_LIBS ${LUMIKA_SHARED_LAYERS})

# Installed, the layer libraries lie with the modules in the program's
# private library folder; the programs find them there relative to
# themselves, wherever the prefix is. In the build tree CMake points each
# program at the build's own libraries.
set(LUMIKA_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/lumika CACHE STRING
    "Where the installed program's modules and shared layer libraries lie (relative to the prefix)")
if(LUMIKA_SHARED_LAYERS)
  file(RELATIVE_PATH bin_to_lib ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
       ${CMAKE_INSTALL_PREFIX}/${LUMIKA_MODULE_DIR})
  set(CMAKE_INSTALL_RPATH "$ORIGIN/${bin_to_lib}" "$ORIGIN")
  # Every layer library names the layers it uses: a missing one fails here,
  # not in whichever program happens to link it. Calls within a library bind
  # inside it, as in Qt's own libraries: without that the dynamic loader's
  # symbol lookups cost the program's start-up some 5-8 ms.
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,--no-undefined -Wl,-Bsymbolic-functions")
  # A program or test is relinked when its own objects change, not each time
  # a library below it is rebuilt: it finds the new library when it starts.
  # (Whatever changes the symbols it uses changes a header it compiles.)
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
endif()

# Installs every shared library the folders of src/ build (not the modules:
# they install themselves).
function(lumika_install_shared_layers)
  if(NOT LUMIKA_SHARED_LAYERS)
    return()
  endif()
  get_property(folders DIRECTORY ${PROJECT_SOURCE_DIR}/src PROPERTY SUBDIRECTORIES)
  foreach(folder ${folders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "SHARED_LIBRARY")
        install(TARGETS ${target} LIBRARY DESTINATION ${LUMIKA_MODULE_DIR})
      endif()
    endforeach()
  endforeach()
endfunction()

# The program users start holds its layers itself, also where the layers are
# shared libraries for the tests and tools: it links the objects of library
# and of every layer library below it, and only the other libraries they use
# (Qt's, the system's), so that its start maps and searches some twenty
# objects fewer. Called from the program's folder; the layers are walked
# once every folder has made its targets.
function(lumika_link_layers_into program library)
  if(NOT LUMIKA_SHARED_LAYERS)
    target_link_libraries(${program} PRIVATE ${library})
    return()
  endif()
  cmake_language(EVAL CODE "
    cmake_language(DEFER DIRECTORY \"${PROJECT_SOURCE_DIR}\" CALL lumika_link_layer_objects ${program} ${library})")
  # Holding its layers, and loading its modules by their paths, the program
  # needs no library search path. Without one CMake has nothing to pad
  # either: it pads a build tree's path to the installed one's length with
  # empty entries, each of which has the loader look for every library in
  # the current folder first.
  set_target_properties(${program} PROPERTIES INSTALL_RPATH "")
endfunction()

function(lumika_link_layer_objects program library)
  set(queue ${library})
  set(seen)
  while(queue)
    list(POP_FRONT queue item)
    # A link made from another folder is marked with that folder: not a name.
    if(item MATCHES "^::@" OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    set(layer OFF)
    if(TARGET ${item})
      get_target_property(type ${item} TYPE)
      get_target_property(imported ${item} IMPORTED)
      if(type STREQUAL "SHARED_LIBRARY" AND NOT imported)
        set(layer ON)
      endif()
    endif()
    if(layer)
      target_sources(${program} PRIVATE $<TARGET_OBJECTS:${item}>)
      target_include_directories(${program} PRIVATE $<TARGET_PROPERTY:${item},INTERFACE_INCLUDE_DIRECTORIES>)
      target_compile_definitions(${program} PRIVATE $<TARGET_PROPERTY:${item},INTERFACE_COMPILE_DEFINITIONS>)
      add_dependencies(${program} ${item})
      get_target_property(uses ${item} LINK_LIBRARIES)
      if(uses)
        list(APPEND queue ${uses})
      endif()
    elseif(item MATCHES "lumika_" AND item MATCHES "^\\$<")
      message(FATAL_ERROR "${program}: cannot tell whether ${item} is a layer library")
    else()
      target_link_libraries(${program} PRIVATE ${item})
    endif()
  endwhile()
endfunction()
