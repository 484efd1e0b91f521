# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack for each generator of scripts/release
# (CPACK_PROJECT_CONFIG_FILE).
if(CPACK_GENERATOR STREQUAL "NSIS")
  # NSIS records each packed file's time, also of the files that cpack
  # writes beside the script while packing; with none recorded, the
  # installer holds no clock. Installed files get the install's time.
  string(APPEND CPACK_NSIS_DEFINES "\nSetDateSave off")
endif()
