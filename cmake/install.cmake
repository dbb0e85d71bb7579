# cmake --install <build> --prefix P lays out the program as the build tree
# does (CMakeLists.txt: KOLVANE_INSTALL_FOLDER) and joins it to the desktop:
#   P/bin/vaxo                                     the program
#   P/share/vaxo/data/                             its data folder
#   P/share/vaxo/Doku/vaxo.htm                     the user manual, with its pictures
#   P/share/applications/vaxo.desktop              the menu entry, opening *.qvd
#   P/share/mime/packages/vaxo-task.xml            the file type of *.qvd
#   P/share/icons/hicolor/scalable/apps/vaxo.svg   the program's icon
set(kolvane_desktop_sources ${CMAKE_SOURCE_DIR}/data/desktop)

install(TARGETS vaxo RUNTIME DESTINATION bin)

foreach(f IN LISTS kolvane_data_files)
  file(RELATIVE_PATH rel ${KOLVANE_DATA_DIR} ${f})
  get_filename_component(rel_dir ${rel} DIRECTORY)
  install(FILES ${f} DESTINATION ${KOLVANE_INSTALL_FOLDER}/data/${rel_dir})
endforeach()

foreach(f IN LISTS kolvane_doc_files)
  file(RELATIVE_PATH rel ${kolvane_doc_dir} ${f})
  get_filename_component(rel_dir ${rel} DIRECTORY)
  install(FILES ${f} DESTINATION ${KOLVANE_INSTALL_FOLDER}/Doku/${rel_dir})
endforeach()

install(FILES ${kolvane_desktop_sources}/vaxo-task.xml DESTINATION share/mime/packages)
install(FILES ${kolvane_desktop_sources}/vaxo.svg DESTINATION share/icons/hicolor/scalable/apps)

# The menu entry starts the installed program by its full path, so that it
# works whether or not P/bin is on the user's PATH (a fresh ~/.local/bin is
# not, until the next login). The prefix is known only when installing. Its
# StartupWMClass is the class of the program's windows (the program's name),
# by which the desktop shows a running program under the entry's icon.
install(CODE "set(kolvane_desktop_template \"${kolvane_desktop_sources}/vaxo.desktop.in\")
set(kolvane_desktop_staged \"${CMAKE_BINARY_DIR}/desktop-entry/vaxo.desktop\")")
install(CODE [[
  get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
  set(program "${prefix}/bin/vaxo")
  if(program MATCHES "[\n\r\t]")
    message(FATAL_ERROR "The install prefix must not hold a line break or a tab: ${prefix}")
  endif()
  # Exec takes the program quoted, with \ " ` $ escaped by a backslash; as a
  # value of the entry file every backslash is then doubled, and a % is %%.
  string(REPLACE "\\" "\\\\" exec "${program}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "%" "%%" exec "${exec}")
  file(READ "${kolvane_desktop_template}" entry)
  string(REPLACE "@VAXO_EXEC@" "\"${exec}\"" entry "${entry}")
  file(WRITE "${kolvane_desktop_staged}" "${entry}")
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES "${kolvane_desktop_staged}")
]])

# The desktop reads the file type and the entry's MimeType from the caches
# of these folders: brought up to date here, unless the installation is
# staged for a package (DESTDIR), whose own installation updates them.
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    foreach(tool_and_folder IN ITEMS "update-mime-database|mime" "update-desktop-database|applications")
      string(REPLACE "|" ";" tool_and_folder "${tool_and_folder}")
      list(GET tool_and_folder 0 tool)
      list(GET tool_and_folder 1 folder)
      set(folder "${CMAKE_INSTALL_PREFIX}/share/${folder}")
      find_program(kolvane_${tool} ${tool})
      if(NOT kolvane_${tool})
        message(WARNING "${tool} not found (packages shared-mime-info, desktop-file-utils): the desktop knows "
                        "the task files of *.qvd once it has run on ${folder}")
        continue()
      endif()
      execute_process(COMMAND "${kolvane_${tool}}" "${folder}" RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(WARNING "${tool} on ${folder} ended with ${status}")
      endif()
    endforeach()
  endif()
]])
