# PDF data sheets, read back with poppler-utils as a user would.
tervex_add_test(test_pdf LABEL process SOURCES test_pdf.cpp PdfTools.h LIBS tervex_pdf)
tervex_add_test(test_pdf_cli LABEL process SOURCES test_pdf_cli.cpp PdfTools.h LIBS tervex_pdf_api)
set_target_properties(test_pdf test_pdf_cli PROPERTIES AUTOMOC ON)
target_compile_definitions(test_pdf_cli PRIVATE TERVEX_SIZE_EXE="$<TARGET_FILE:tervex-size>")
add_dependencies(test_pdf_cli tervex-size)
if(TERVEX_BUILD_GUI)
    tervex_add_test(test_window_pdf LABEL gui SOURCES test_window_pdf.cpp PdfTools.h LIBS tervex_app)
    set_target_properties(test_window_pdf PROPERTIES AUTOMOC ON)
endif()

# Modules the loader must refuse: one from an older build, one of another program.
add_library(test_pdf_module_older MODULE OtherPdfModule.cpp)
target_compile_definitions(test_pdf_module_older PRIVATE OTHER_ABI_VERSION=1)
add_library(test_pdf_module_foreign MODULE OtherPdfModule.cpp)
foreach(module older foreign)
    set_target_properties(test_pdf_module_${module} PROPERTIES PREFIX "" OUTPUT_NAME tervex-pdf
                                                               LIBRARY_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/${module}")
endforeach()
tervex_add_test(test_pdfloader LABEL process SOURCES test_pdfloader.cpp LIBS tervex_cli_output)
target_compile_definitions(
    test_pdfloader PRIVATE TERVEX_PDF_MODULE="$<TARGET_FILE:tervex_pdf_module>"
                           OLDER_PDF_MODULE="$<TARGET_FILE:test_pdf_module_older>"
                           FOREIGN_PDF_MODULE="$<TARGET_FILE:test_pdf_module_foreign>")
add_dependencies(test_pdfloader tervex_pdf_module test_pdf_module_older test_pdf_module_foreign)
target_compile_definitions(test_pdf_cli PRIVATE OLDER_PDF_MODULE="$<TARGET_FILE:test_pdf_module_older>")
add_dependencies(test_pdf_cli test_pdf_module_older)
