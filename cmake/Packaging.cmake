# Installed layout: one program folder holding the programs and every file they
# look for beside themselves, with the programs linked into bin/ for the PATH.
if(UNIX AND NOT APPLE)
    install(CODE "
        set(bindir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        file(MAKE_DIRECTORY \"\${bindir}\")
        foreach(program tervex tervex-size)
            if(EXISTS \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TERVEX_INSTALL_PROGRAM_DIR}/\${program}\")
                file(CREATE_LINK \"../${TERVEX_INSTALL_PROGRAM_DIR}/\${program}\" \"\${bindir}/\${program}\" SYMBOLIC)
            endif()
        endforeach()
    ")
    install(FILES "${PROJECT_SOURCE_DIR}/packaging/io.github.tervex.ValveSizing.metainfo.xml"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
endif()

set(CPACK_PACKAGE_NAME "tervex")
set(CPACK_PACKAGE_VENDOR "Brenlow International")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sizing utility for three-port temperature control valves")
set(CPACK_PACKAGE_DESCRIPTION
    "Recommends the smallest suitable Brenlow Tervex three-port temperature control valve for a\n"
    "hot and a cold water supply, shows the flows, Kv and opening angles of three outlet\n"
    "temperature cases in Metric or U.S. units and writes an HTML report. Includes tervex-size,\n"
    "a command-line sizer for single cases and valve schedules.")
set(CPACK_PACKAGE_CONTACT "Tervex developers <tervex@example.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
