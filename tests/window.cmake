tervex_add_test(test_smartedit LABEL gui SOURCES test_smartedit.cpp LIBS tervex_controls)
tervex_add_test(test_window LABEL gui SOURCES test_window.cpp EnvironmentOverride.h LIBS tervex_app)
set_target_properties(test_smartedit test_window PROPERTIES AUTOMOC ON)
# The real program, started where no display answers.
target_compile_definitions(test_window PRIVATE TERVEX_EXE="$<TARGET_FILE:tervex>")
add_dependencies(test_window tervex)
# The window finds its report template beside the program, and the tests run
# from the same folder.
if(TARGET tervex_data)
    add_dependencies(test_window tervex_data)
endif()

# The window for the keyboard and for screen readers, offscreen; its help page beside the program.
tervex_add_test(test_access LABEL gui SOURCES test_access.cpp EnvironmentOverride.h LIBS tervex_app)
set_target_properties(test_access PROPERTIES AUTOMOC ON)
if(TARGET tervex_data)
    add_dependencies(test_access tervex_data)
endif()

# The window's error wording and its shell to the desktop, without a window.
tervex_add_test(test_desktop LABEL process SOURCES test_desktop.cpp EnvironmentOverride.h LIBS tervex_app)

# The schedule page, against tervex-size for the same files.
tervex_add_test(test_schedulepage LABEL gui SOURCES test_schedulepage.cpp PdfTools.h LIBS tervex_app)
target_compile_definitions(test_schedulepage PRIVATE TERVEX_SIZE_EXE="$<TARGET_FILE:tervex-size>")
add_dependencies(test_schedulepage tervex-size tervex_data)

# The real program on a real X server, when the tools for it are at hand.
find_program(XVFB_RUN xvfb-run)
find_program(IMAGEMAGICK_IMPORT import)
find_program(XWININFO xwininfo)
if(XVFB_RUN AND IMAGEMAGICK_IMPORT AND XWININFO)
    add_test(NAME smoke_x COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/smoke_x.sh $<TARGET_FILE:tervex>
                                  ${CMAKE_BINARY_DIR}/smoke-x/window.png)
    set_tests_properties(smoke_x PROPERTIES TIMEOUT 90 ENVIRONMENT "TERVEX_VERSION=${PROJECT_VERSION}")
    tervex_label_test(smoke_x x11)
endif()

# The command line's design case against the window's own fields.
tervex_add_test(test_designcase LABEL gui SOURCES test_designcase.cpp LIBS tervex_controls tervex_sizing)
set_target_properties(test_designcase PROPERTIES AUTOMOC ON)

# The same under a real window manager, driven with real keys and wheel turns,
# in the C and the German locale.
find_program(OPENBOX openbox)
find_program(XDOTOOL xdotool)
find_program(XPROP xprop)
find_program(IMAGEMAGICK_CONVERT convert)
if(XVFB_RUN AND IMAGEMAGICK_IMPORT AND IMAGEMAGICK_CONVERT AND XWININFO AND XPROP AND OPENBOX AND XDOTOOL)
    add_test(NAME window_x COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/window_x.sh $<TARGET_FILE:tervex>)
    set_tests_properties(window_x PROPERTIES TIMEOUT 120)
    tervex_label_test(window_x x11)
    # The schedule page as a new user meets it; its pictures stay in the build tree.
    add_test(NAME schedule_x COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/schedule_x.sh $<TARGET_FILE:tervex>
                                     ${CMAKE_BINARY_DIR}/schedule-x)
    set_tests_properties(schedule_x PROPERTIES TIMEOUT 180)
    tervex_label_test(schedule_x x11)
    # Read through the accessibility bus as a screen reader reads it.
    find_program(DBUS_RUN_SESSION dbus-run-session)
    # Debian's own Python has pyatspi, a Python of the user's own may come first.
    find_package(Python3 COMPONENTS Interpreter)
    set(pyatspi_python "")
    foreach(python IN ITEMS ${Python3_EXECUTABLE} /usr/bin/python3)
        if(NOT pyatspi_python AND EXISTS ${python})
            execute_process(COMMAND ${python} -c "import pyatspi" RESULT_VARIABLE no_pyatspi OUTPUT_QUIET
                            ERROR_QUIET)
            if(no_pyatspi EQUAL 0)
                set(pyatspi_python ${python})
            endif()
        endif()
    endforeach()
    if(DBUS_RUN_SESSION AND pyatspi_python)
        add_test(NAME access_x COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/access_x.sh $<TARGET_FILE:tervex>)
        set_tests_properties(access_x PROPERTIES TIMEOUT 180 ENVIRONMENT "TERVEX_PYATSPI_PYTHON=${pyatspi_python}")
        tervex_label_test(access_x x11)
    endif()
endif()

# The schedule document on its own, without a window.
tervex_add_test(test_scheduledocument LABEL unit SOURCES test_scheduledocument.cpp LIBS tervex_schedule)
set_target_properties(test_scheduledocument PROPERTIES AUTOMOC ON)
