tervex_add_test(test_numbertext LABEL unit SOURCES test_numbertext.cpp LIBS tervex_common)
tervex_add_test(test_units LABEL unit SOURCES test_units.cpp LIBS tervex_common)
tervex_add_test(test_text LABEL unit SOURCES test_text.cpp LIBS tervex_common)
tervex_add_test(test_common LABEL unit SOURCES test_common.cpp LIBS tervex_common)
tervex_add_test(test_sizing LABEL unit SOURCES test_sizing.cpp LIBS tervex_sizing)
tervex_add_test(test_cli LABEL process SOURCES test_cli.cpp LIBS tervex_sizing)
target_compile_definitions(test_cli PRIVATE TERVEX_SIZE_EXE="$<TARGET_FILE:tervex-size>")
add_dependencies(test_cli tervex-size)
tervex_add_test(test_chart LABEL unit SOURCES test_chart.cpp LIBS tervex_sizing)
tervex_add_test(test_schedule LABEL process SOURCES test_schedule.cpp LIBS tervex_cli_output)
target_compile_definitions(test_schedule PRIVATE TERVEX_SIZE_EXE="$<TARGET_FILE:tervex-size>")
add_dependencies(test_schedule tervex-size)
tervex_add_test(test_schedulefile LABEL process SOURCES test_schedulefile.cpp LIBS tervex_sizing)
target_compile_definitions(test_schedulefile PRIVATE TERVEX_SIZE_EXE="$<TARGET_FILE:tervex-size>"
                                                     TERVEX_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
add_dependencies(test_schedulefile tervex-size)
tervex_add_test(test_chartfigure LABEL unit SOURCES test_chartfigure.cpp LIBS tervex_report)
tervex_add_test(test_water LABEL unit SOURCES test_water.cpp LIBS tervex_sizing)

# The installation's picture scripts, run from the program folder as the window runs them.
if(UNIX)
    add_test(NAME picture_scripts COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts.sh ${TERVEX_PROGRAM_DIR})
    tervex_label_test(picture_scripts process)
endif()

# The same bits on every processor, whatever paths the C library picks.
add_executable(sizing_digest sizing_digest.cpp)
target_link_libraries(sizing_digest PRIVATE tervex_sizing tervex_config)
if(UNIX)
    add_test(NAME same_on_every_cpu COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/same_on_every_cpu.sh
                                            $<TARGET_FILE:sizing_digest>)
    tervex_label_test(same_on_every_cpu process)
endif()

# Every model against the duty, as tervex-size reports it.
tervex_add_test(test_compare LABEL process SOURCES test_compare.cpp LIBS tervex_common)
target_compile_definitions(test_compare PRIVATE TERVEX_SIZE_EXE="$<TARGET_FILE:tervex-size>")
add_dependencies(test_compare tervex-size)
