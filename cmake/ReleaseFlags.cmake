# SPDX-License-Identifier: GPL-3.0-or-later
# Compiler and linker flags for programs that are small and the same, byte
# for byte, whoever builds them and in whatever folder. Every build has
# them, so the tests run the code that ships.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # Each function and datum in a section of its own, so the link drops what
  # no program reaches.
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(LINKER:--gc-sections)
  # Paths in debug information, __FILE__ and assertions as seen from the
  # source and the build folder, not from where the checkout happens to be.
  # The build folder comes last: when it lies inside the source folder, its
  # longer prefix must win.
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
endif()
if(MINGW)
  # PE files carry a link time in their header unless told not to.
  add_link_options(LINKER:--no-insert-timestamp)
endif()
