# A tool the build runs (titlec, icotool) must run on the build machine. In a cross build it is
# either given (-D<NAME>_EXECUTABLE=path) or built with the host's compiler through
# ExternalProject from its own folder; either way `name` becomes an imported executable target.
function(import_host_tool name)
  string(TOUPPER "${name}_EXECUTABLE" var)
  set(${var} "" CACHE FILEPATH
      "A ${name} built for the build machine; empty builds one with the host's compiler")
  add_executable(${name} IMPORTED GLOBAL)
  if(${var})
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${${var}}")
    return()
  endif()
  include(ExternalProject)
  set(host_dir "${CMAKE_CURRENT_BINARY_DIR}/host")
  set(program "${host_dir}/${name}${CMAKE_HOST_EXECUTABLE_SUFFIX}")
  ExternalProject_Add(${name}_host
    SOURCE_DIR "${CMAKE_CURRENT_SOURCE_DIR}"
    BINARY_DIR "${host_dir}"
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    BUILD_BYPRODUCTS "${program}"
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${program}")
  add_dependencies(${name} ${name}_host)
endfunction()
