# SPDX-License-Identifier: GPL-3.0-or-later
# A Windows program's icon and version resource, from the project's one
# version (project() in the top CMakeLists.txt) and the program icon.
#
#   kestrova_windows_resources(TARGET kestrova-cli DESCRIPTION "...")
#
# Does nothing outside Windows builds.
# The holders and years as the package's copyright file names them.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/debian/copyright copyright_line REGEX "^Copyright: " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright: " "Copyright (C) " KESTROVA_COPYRIGHT "${copyright_line}")
set(KESTROVA_LICENSE_NOTICE
    "Free software under the GNU General Public License, version 3 or later; it comes with no warranty.")

function(kestrova_windows_resources)
  cmake_parse_arguments(ARG "" "TARGET;DESCRIPTION" "" ${ARGN})
  if(NOT WIN32)
    return()
  endif()
  set(KESTROVA_RC_NAME ${ARG_TARGET})
  set(KESTROVA_RC_DESCRIPTION "${ARG_DESCRIPTION}")
  set(KESTROVA_RC_ICON ${PROJECT_SOURCE_DIR}/data/icons/kestrova.ico)
  # The vendor's name, as every package gives it.
  include(${PROJECT_SOURCE_DIR}/packaging/package_description.cmake)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in ${rc} @ONLY)
  target_sources(${ARG_TARGET} PRIVATE ${rc})
  # windres reads the icon while it compiles: a changed icon rebuilds.
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${KESTROVA_RC_ICON})
endfunction()
