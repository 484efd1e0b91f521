# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack` in a Windows build directory makes kestrova-<version>-win64.exe, an
# installer with a Start-menu entry and an uninstaller (makensis from NSIS),
# and kestrova-<version>-win64.zip with the same programs. kestrova.exe and
# kestrova-cli.exe are static programs side by side: neither needs a DLL
# beside it.
foreach(program IN ITEMS kestrova kestrova-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION .)
  endif()
endforeach()

set(CPACK_GENERATOR "NSIS;ZIP")
# The installer's script lines below hold quotes and ${...} of NSIS: CPack
# must take every value as written.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_FILE_NAME "kestrova-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Kestrova")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Kestrova")
# Start-menu entry: program file name (without .exe), then its caption.
set(CPACK_PACKAGE_EXECUTABLES "kestrova" "Kestrova")
set(CPACK_STRIP_FILES ON)

# A 64-bit installer for a 64-bit program: it also runs where only 64-bit
# programs run (wine without its 32-bit part).
set(CPACK_NSIS_DEFINES "Target amd64-unicode\n  !include FileFunc.nsh")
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

# kestrova-cli on the user's PATH, so that it runs from any command prompt:
# the installer asks; /PATH=yes or /PATH=no on its command line answers
# beforehand (a silent install without it leaves PATH alone). The PATH
# functions are the installer template's own; they work on the current
# user's environment. The uninstaller takes the folder off PATH again.
if(TARGET kestrova-cli)
  string(JOIN "\n  " CPACK_NSIS_EXTRA_INSTALL_COMMANDS
    "\${GetParameters} $R0"
    "ClearErrors"
    "\${GetOptions} $R0 \"/PATH=\" $R1"
    "IfErrors 0 kestrova_path_answered"
    "  MessageBox MB_YESNO|MB_ICONQUESTION \"Add the Kestrova folder to your PATH, so that kestrova-cli runs from any command prompt?\" /SD IDNO IDYES kestrova_path_add IDNO kestrova_path_done"
    "kestrova_path_answered:"
    "StrCmp $R1 \"yes\" 0 kestrova_path_done"
    "kestrova_path_add:"
    "  StrCpy $ADD_TO_PATH_ALL_USERS \"0\""
    "  Push \"$INSTDIR\""
    "  Call AddToPath"
    "kestrova_path_done:")
  string(JOIN "\n  " CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "StrCpy $ADD_TO_PATH_ALL_USERS \"0\""
    "Push \"$INSTDIR\""
    "Call un.RemoveFromPath")
endif()

include(CPack)
