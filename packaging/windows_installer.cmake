# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack` in a Windows build directory makes kestrova-<version>-win64.exe, an
# installer with a Start-menu entry and an uninstaller (makensis from NSIS),
# and kestrova-<version>-win64.zip with the same program. kestrova.exe is
# one static program: it needs no DLL beside it.
if(TARGET kestrova)
  install(TARGETS kestrova RUNTIME DESTINATION .)
endif()

set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_PACKAGE_FILE_NAME "kestrova-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Kestrova")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Kestrova")
# Start-menu entry: program file name (without .exe), then its caption.
set(CPACK_PACKAGE_EXECUTABLES "kestrova" "Kestrova")
set(CPACK_STRIP_FILES ON)

# A 64-bit installer for a 64-bit program: it also runs where only 64-bit
# programs run (wine without its 32-bit part).
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_PACKAGE_NAME "Kestrova")
set(CPACK_NSIS_DISPLAY_NAME "Kestrova")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ".")
set(CPACK_NSIS_INSTALLED_ICON_NAME "kestrova.exe")
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/data/icons/kestrova.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/data/icons/kestrova.ico")
set(CPACK_NSIS_URL_INFO_ABOUT "${CPACK_PACKAGE_HOMEPAGE_URL}")
# A second install replaces the first instead of leaving two entries.
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)

include(CPack)
