# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack for scripts/release (CPACK_PRE_BUILD_SCRIPTS), after the
# install into the staging folder and before the packing:
#  - each program's debug information goes into a file of its own in
#    CPACK_KESTROVA_DEBUG_DIR (named after the program, ".debug" added); the
#    shipped program is stripped and keeps a link to that file (its name and
#    checksum), which gdb follows;
#  - with CPACK_KESTROVA_SIGN_CERT and CPACK_KESTROVA_SIGN_KEY, Windows
#    programs are signed (Authenticode, SHA-256) before they are packed, with
#    the commit's time as the signing time, so that the same key gives the
#    same bytes;
#  - every staged file and folder gets the commit's time and plain
#    permissions, which the packages record.
# The commit's time comes from the environment (SOURCE_DATE_EPOCH);
# CPACK_KESTROVA_OBJCOPY is the objcopy for the programs' format.
foreach(needed IN ITEMS CPACK_TEMPORARY_DIRECTORY CPACK_KESTROVA_DEBUG_DIR CPACK_KESTROVA_OBJCOPY)
  if(NOT ${needed})
    message(FATAL_ERROR "release staging: ${needed} is not set")
  endif()
endforeach()
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  message(FATAL_ERROR "release staging: SOURCE_DATE_EPOCH is not set")
endif()
set(source_date "$ENV{SOURCE_DATE_EPOCH}")
set(staging "${CPACK_TEMPORARY_DIRECTORY}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "release staging: '${command}' failed (${status})")
  endif()
endfunction()

file(MAKE_DIRECTORY "${CPACK_KESTROVA_DEBUG_DIR}")
# The programs are the staged files that start as ELF or PE files do.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${staging}/*")
set(programs "")
foreach(file IN LISTS staged)
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46" OR magic MATCHES "^4d5a")
    list(APPEND programs "${file}")
  endif()
endforeach()
if(NOT programs)
  message(FATAL_ERROR "release staging: no program found under ${staging}")
endif()
foreach(program IN LISTS programs)
  get_filename_component(name "${program}" NAME)
  set(debug_file "${CPACK_KESTROVA_DEBUG_DIR}/${name}.debug")
  message(STATUS "release staging: ${name}, debug information in ${debug_file}")
  run("${CPACK_KESTROVA_OBJCOPY}" --only-keep-debug "${program}" "${debug_file}")
  # The link holds the debug file's name only, so it is the same wherever
  # the release was built.
  run("${CMAKE_COMMAND}" -E chdir "${CPACK_KESTROVA_DEBUG_DIR}"
      "${CPACK_KESTROVA_OBJCOPY}" --strip-all "--add-gnu-debuglink=${name}.debug" "${program}")
  if(name MATCHES "\\.exe$" AND CPACK_KESTROVA_SIGN_CERT)
    run(osslsigncode sign -certs "${CPACK_KESTROVA_SIGN_CERT}" -key "${CPACK_KESTROVA_SIGN_KEY}" -h sha256
        -n "Kestrova" -time "${source_date}" -in "${program}" -out "${program}.signed")
    file(RENAME "${program}.signed" "${program}")
  endif()
  run(chmod 0644 "${debug_file}")
  run(touch -d "@${source_date}" "${debug_file}")
endforeach()

run(chmod -R u=rwX,go=rX "${staging}")
run(find "${staging}" -exec touch -h -d "@${source_date}" "{}" +)
