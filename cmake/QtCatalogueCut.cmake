# SPDX-License-Identifier: GPL-3.0-or-later
# Run with cmake -P: writes a Qt catalogue (.qm) that holds only the given
# contexts of another one, so that a program embeds the texts of the Qt
# classes it shows and not the whole of Qt's.
#
#   cmake -DLCONVERT=<lconvert> -DINPUT=<in.qm> -DOUTPUT=<out.qm>
#         -DCONTEXTS=<name,name...> -P QtCatalogueCut.cmake
cmake_minimum_required(VERSION 3.25)

foreach(required LCONVERT INPUT OUTPUT CONTEXTS)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "QtCatalogueCut.cmake: ${required} not given")
  endif()
endforeach()

string(REPLACE "," ";" CONTEXTS "${CONTEXTS}")
set(whole "${OUTPUT}.whole.ts")
set(cut "${OUTPUT}.cut.ts")
execute_process(COMMAND "${LCONVERT}" -i "${INPUT}" -o "${whole}" COMMAND_ERROR_IS_FATAL ANY)
file(READ "${whole}" text)

# The catalogue is a header, then one <context> element after another, then
# the closing tag: the header and the closing tag are kept, and of the
# contexts those whose name is asked for.
string(FIND "${text}" "<context>" first)
if(first EQUAL -1)
  message(FATAL_ERROR "QtCatalogueCut.cmake: no context in ${INPUT}")
endif()
string(SUBSTRING "${text}" 0 ${first} kept)
set(rest_start ${first})
set(found "")
while(TRUE)
  string(SUBSTRING "${text}" ${rest_start} -1 rest)
  string(FIND "${rest}" "<context>" begin)
  if(begin EQUAL -1)
    break()
  endif()
  string(FIND "${rest}" "</context>" end)
  math(EXPR length "${end} + 10 - ${begin}")
  string(SUBSTRING "${rest}" ${begin} ${length} context)
  math(EXPR rest_start "${rest_start} + ${begin} + ${length}")
  if(context MATCHES "<name>([^<]*)</name>")
    if(CMAKE_MATCH_1 IN_LIST CONTEXTS)
      string(APPEND kept "${context}\n")
      list(APPEND found "${CMAKE_MATCH_1}")
    endif()
  endif()
endwhile()
string(APPEND kept "</TS>\n")

# A name the catalogue does not have is a typo or a renamed class: the
# texts it stood for would quietly fall back to English.
foreach(name IN LISTS CONTEXTS)
  if(NOT name IN_LIST found)
    message(FATAL_ERROR "QtCatalogueCut.cmake: ${INPUT} has no context ${name}")
  endif()
endforeach()

file(WRITE "${cut}" "${kept}")
execute_process(COMMAND "${LCONVERT}" -i "${cut}" -o "${OUTPUT}" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE "${whole}" "${cut}")
