# Installed layout: one program folder holding the programs and every file they
# look for beside themselves, with the programs linked into bin/ for the PATH.
if(UNIX AND NOT APPLE)
    file(RELATIVE_PATH tervex_bin_to_programs "/root/${CMAKE_INSTALL_BINDIR}" "/root/${TERVEX_INSTALL_PROGRAM_DIR}")
    # A stripped package leaves out the compilers' notes too, as Debian's own
    # packages do.
    install(CODE "
        set(bindir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        file(MAKE_DIRECTORY \"\${bindir}\")
        foreach(program tervex tervex-size plugins/tervex-pdf.so)
            set(installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TERVEX_INSTALL_PROGRAM_DIR}/\${program}\")
            if(EXISTS \"\${installed}\")
                if(NOT program MATCHES \"[.]so\$\")
                    file(CREATE_LINK \"${tervex_bin_to_programs}/\${program}\" \"\${bindir}/\${program}\" SYMBOLIC)
                endif()
                if(CMAKE_INSTALL_DO_STRIP AND NOT \"${CMAKE_STRIP}\" STREQUAL \"\")
                    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                                            \"\${installed}\" COMMAND_ERROR_IS_FATAL ANY)
                endif()
            endif()
        endforeach()
    ")
endif()

set(CPACK_PACKAGE_NAME "tervex")
set(CPACK_PACKAGE_VENDOR "Brenlow International")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sizing utility for three-port temperature control valves")
# One string with line breaks: the package tools take the long description
# line by line, and Debian's checks want each line within 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Recommends the smallest suitable Brenlow Tervex three-port temperature\n"
    "control valve for a hot and a cold water supply, shows the flows, Kv and\n"
    "opening angles of three outlet temperature cases in Metric or U.S. units\n"
    "and writes an HTML report. Includes tervex-size, a command-line sizer for\n"
    "single cases and valve schedules.")
set(CPACK_PACKAGE_CONTACT "${TERVEX_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window hands reports, the help page and the web site to the desktop's opener.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
