# lumika/BuildInfo.h: the model name and the version, written once into the
# build folder; a target that needs them links lumika_buildinfo. A change of
# either rewrites the header (and rebuilds its few users) at configure time.
foreach(part MAJOR MINOR PATCH)
  string(TOLOWER ${part} name)
  # A version given as "1.2" counts the missing parts as 0.
  if("${PROJECT_VERSION_${part}}" STREQUAL "")
    set(lumika_version_${name} 0)
  else()
    set(lumika_version_${name} ${PROJECT_VERSION_${part}})
  endif()
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildInfo.h.in ${CMAKE_BINARY_DIR}/generated/lumika/BuildInfo.h @ONLY)

add_library(lumika_buildinfo INTERFACE)
target_include_directories(lumika_buildinfo INTERFACE ${CMAKE_BINARY_DIR}/generated)
