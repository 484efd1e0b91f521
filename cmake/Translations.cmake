# SPDX-License-Identifier: GPL-3.0-or-later
# The window's translations, embedded in a target under :/i18n:
#  - each .ts file given, compiled with lrelease;
#  - Qt's own Chinese texts (qtbase_zh_CN.qm: the standard dialog buttons)
#    where the Qt installation or the build machine has them, cut down to
#    the Qt classes the window shows (the whole catalogue is four times the
#    window's own code); without them the program looks in the Qt
#    installation at run time.
# lrelease and lupdate run on the build machine, also in a cross build.
#
#   kestrova_embed_translations(<target> <file.ts>...)
#
# The target kestrova_lupdate refreshes the .ts files from the sources.
function(kestrova_embed_translations target)
  set(qt_host_bins "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
  if(QT_HOST_PATH)
    list(APPEND qt_host_bins "${QT_HOST_PATH}/lib/qt6/bin" "${QT_HOST_PATH}/bin")
  endif()
  find_program(KESTROVA_LRELEASE NAMES lrelease lrelease-qt6 HINTS ${qt_host_bins} PATHS /usr/lib/qt6/bin
               NO_CMAKE_FIND_ROOT_PATH)
  find_program(KESTROVA_LUPDATE NAMES lupdate lupdate-qt6 HINTS ${qt_host_bins} PATHS /usr/lib/qt6/bin
               NO_CMAKE_FIND_ROOT_PATH)
  find_program(KESTROVA_LCONVERT NAMES lconvert lconvert-qt6 HINTS ${qt_host_bins} PATHS /usr/lib/qt6/bin
               NO_CMAKE_FIND_ROOT_PATH)
  if(NOT KESTROVA_LRELEASE OR NOT KESTROVA_LCONVERT)
    message(FATAL_ERROR "lrelease or lconvert not found: install Qt's translation tools (Debian: qt6-l10n-tools)")
  endif()

  set(embedded "")
  # lrelease makes no folders, and not every generator makes an output's
  # folder before its command runs (Makefiles do not).
  file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/i18n")
  foreach(ts IN LISTS ARGN)
    get_filename_component(name "${ts}" NAME_WE)
    set(qm "${CMAKE_CURRENT_BINARY_DIR}/i18n/${name}.qm")
    add_custom_command(OUTPUT "${qm}"
      COMMAND "${KESTROVA_LRELEASE}" -silent "${ts}" -qm "${qm}"
      DEPENDS "${ts}"
      COMMENT "lrelease ${name}"
      VERBATIM)
    list(APPEND embedded "${qm}")
  endforeach()

  find_file(KESTROVA_QTBASE_ZH_QM qtbase_zh_CN.qm
    PATHS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}" "${QT_HOST_PATH}/share/qt6/translations"
          /usr/share/qt6/translations
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(KESTROVA_QTBASE_ZH_QM)
    # The Qt classes whose texts the window can show, by context.
    set(contexts
        QPlatformTheme QMessageBox QDialogButtonBox QDialog QWhatsThisAction  # message boxes
        QLineEdit QWidgetTextControl QUnicodeControlCharacterMenu             # edit fields' menu
        QShortcut                                                             # key names in menus
        QScrollBar QComboBox                                                  # list, drop-down
        QAccessibleActionInterface QSpiAccessibleBridge                       # screen readers
        QCommandLineParser QCoreApplication QGuiApplication QApplication QWidget)
    list(JOIN contexts "," contexts)
    set(cut_qm "${CMAKE_CURRENT_BINARY_DIR}/i18n/qtbase_zh_CN.qm")
    add_custom_command(OUTPUT "${cut_qm}"
      COMMAND "${CMAKE_COMMAND}" "-DLCONVERT=${KESTROVA_LCONVERT}" "-DINPUT=${KESTROVA_QTBASE_ZH_QM}"
              "-DOUTPUT=${cut_qm}" "-DCONTEXTS=${contexts}" -P "${PROJECT_SOURCE_DIR}/cmake/QtCatalogueCut.cmake"
      DEPENDS "${KESTROVA_QTBASE_ZH_QM}" "${PROJECT_SOURCE_DIR}/cmake/QtCatalogueCut.cmake"
      COMMENT "qtbase_zh_CN.qm: the window's contexts"
      VERBATIM)
    list(APPEND embedded "${cut_qm}")
  else()
    message(STATUS "qtbase_zh_CN.qm not found (Debian: qt6-translations-l10n): not embedded")
  endif()

  foreach(file IN LISTS embedded)
    get_filename_component(alias "${file}" NAME)
    set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "${alias}")
  endforeach()
  qt_add_resources(${target} kestrova_translations PREFIX /i18n FILES ${embedded})

  if(KESTROVA_LUPDATE AND NOT TARGET kestrova_lupdate)
    add_custom_target(kestrova_lupdate
      COMMAND "${KESTROVA_LUPDATE}" -silent -tr-function-alias QT_TRANSLATE_NOOP+=KESTROVA_TR_NOOP
              -locations none -no-obsolete -source-language zh_CN -target-language en
              "${PROJECT_SOURCE_DIR}/src" -ts ${ARGN}
      COMMENT "lupdate: the translations' source texts from src/"
      VERBATIM)
  endif()
endfunction()
