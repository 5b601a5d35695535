# The hardening a Debian user expects of a program that reads files it is
# handed: checked string and memory calls, stack protection, a
# position-independent program and a relocation table made read-only before
# main runs. None of it changes a computed figure.
include(CheckPIESupported)
include(CheckCXXCompilerFlag)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT APPLE AND NOT WIN32)
    # The checked calls need the optimiser; an unoptimised build would only
    # warn. A sanitizer checks the same calls more closely and must see them.
    if(NOT TERVEX_SANITIZER_FLAGS)
        target_compile_definitions(tervex_config
                                   INTERFACE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    endif()
    target_compile_options(tervex_config INTERFACE -fstack-protector-strong)
    # Not every compiler and processor has these two.
    foreach(flag -fstack-clash-protection -fcf-protection)
        string(MAKE_C_IDENTIFIER "TERVEX_HAS${flag}" supported)
        check_cxx_compiler_flag(${flag} ${supported})
        if(${supported})
            target_compile_options(tervex_config INTERFACE ${flag})
        endif()
    endforeach()
    target_link_options(tervex_config INTERFACE LINKER:-z,relro,-z,now)
endif()
