# SPDX-License-Identifier: GPL-3.0-or-later
# A layer's headers are included as "<folder>/<file>.h". Each layer target
# gets an include root of its own that holds a link to its folder and nothing
# else, so a source sees only the folders of the layers it links: an include
# of a layer above it does not compile.
function(kestrova_layer target folder)
  set(root ${PROJECT_BINARY_DIR}/layer-include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC RESULT link_result)
  endif()
  if(EXISTS ${root}/${folder})
    target_include_directories(${target} PUBLIC ${root})
  else()
    # Windows without the right to make links: build all the same; the
    # Linux build is the one that holds the layers apart.
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  endif()
endfunction()
