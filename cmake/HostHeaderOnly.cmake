# SPDX-License-Identifier: GPL-3.0-or-later
# A header-only library of the build machine, for a cross build whose target
# has no package of it. Only the library's own header folder is made
# visible, through an include root that holds a link to it and nothing else:
# adding the host's whole /usr/include would put its C library's headers
# before the target's.
#
#   kestrova_host_header_only(TARGET CLI11::CLI11 HEADER CLI/CLI.hpp)
#
# Defines the imported TARGET when HEADER is found under the host's include
# folder; leaves it undefined otherwise.
function(kestrova_host_header_only)
  cmake_parse_arguments(ARG "" "TARGET;HEADER" "" ${ARGN})
  if(TARGET ${ARG_TARGET})
    return()
  endif()
  string(REGEX REPLACE "/.*" "" folder "${ARG_HEADER}")
  string(MAKE_C_IDENTIFIER "${ARG_TARGET}" variable)
  set(variable KESTROVA_HOST_${variable}_INCLUDE_DIR)
  find_path(${variable} ${ARG_HEADER} PATHS /usr/include /usr/local/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
            DOC "Host include folder holding ${ARG_HEADER}")
  if(NOT ${variable})
    return()
  endif()
  set(root ${PROJECT_BINARY_DIR}/host-header-only/${variable})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${${variable}}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  add_library(${ARG_TARGET} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${ARG_TARGET} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${root})
  message(STATUS "${ARG_TARGET}: the build machine's headers in ${${variable}}/${folder}")
endfunction()
