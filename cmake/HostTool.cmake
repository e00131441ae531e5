# A tool the build runs (titlec, icotool) must run on the build machine. In a cross build it is
# either given (-D<NAME>_EXECUTABLE=path) or built with the host's compiler through
# ExternalProject from its own folder; either way `name` becomes an imported executable target.
#
# The host build is configured and built with the cross build's environment taken away: CMake
# reads CMAKE_TOOLCHAIN_FILE, CC and CXX (and the *FLAGS) from the environment for a new build
# folder, so a cross build started with them set would otherwise build the tool for the target
# again, which again wants a host tool, without end.
set(READER_HOST_CXX_COMPILER "" CACHE FILEPATH
    "The build machine's C++ compiler for the host tools; empty finds c++, g++ or clang++")
if(NOT READER_HOST_CXX_COMPILER)
  find_program(_reader_host_cxx NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH)
  if(NOT _reader_host_cxx)
    message(FATAL_ERROR "No C++ compiler for the build machine (c++, g++ or clang++) on PATH; "
                        "set READER_HOST_CXX_COMPILER or give the tools' -D<NAME>_EXECUTABLE")
  endif()
  set(READER_HOST_CXX_COMPILER "${_reader_host_cxx}" CACHE FILEPATH
      "The build machine's C++ compiler for the host tools; empty finds c++, g++ or clang++" FORCE)
endif()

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
  set(clean_env ${CMAKE_COMMAND} -E env
      --unset=CMAKE_TOOLCHAIN_FILE --unset=CC --unset=CXX --unset=CFLAGS --unset=CXXFLAGS
      --unset=CPPFLAGS --unset=LDFLAGS --unset=CMAKE_GENERATOR_TOOLSET
      --unset=CMAKE_GENERATOR_PLATFORM)
  # Only the first configure of a build folder reads the environment, so the build needs no
  # cleaning; under make it joins the calling make's job slots.
  if(CMAKE_GENERATOR MATCHES "Makefiles")
    set(build_cmd $(MAKE) -C "${host_dir}")
  else()
    set(build_cmd ${CMAKE_COMMAND} --build "${host_dir}")
  endif()
  ExternalProject_Add(${name}_host
    SOURCE_DIR "${CMAKE_CURRENT_SOURCE_DIR}"
    BINARY_DIR "${host_dir}"
    CONFIGURE_COMMAND ${clean_env} ${CMAKE_COMMAND} -G "${CMAKE_GENERATOR}"
                      -DCMAKE_BUILD_TYPE=Release
                      "-DCMAKE_CXX_COMPILER=${READER_HOST_CXX_COMPILER}"
                      -S "${CMAKE_CURRENT_SOURCE_DIR}" -B "${host_dir}"
    BUILD_COMMAND ${build_cmd}
    BUILD_BYPRODUCTS "${program}"
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${program}")
  add_dependencies(${name} ${name}_host)
endfunction()
