# Switches for checking builds (tests and CI); a user's build has none of them.
# They act through tervex_config, so every library, program and test of the
# project gets them and Qt's own libraries stay as Debian built them.
option(TERVEX_WERROR "Fail the build on any compiler warning" OFF)
option(TERVEX_SANITIZE "Instrument with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TERVEX_BUILD_FUZZERS "Build the libFuzzer harnesses in fuzz/ (clang only)" OFF)

if(TERVEX_WERROR)
    target_compile_options(tervex_config INTERFACE $<$<CXX_COMPILER_ID:GNU,Clang>:-Werror>
                                                   $<$<CXX_COMPILER_ID:MSVC>:/WX>)
endif()

set(TERVEX_SANITIZER_FLAGS "")
if(TERVEX_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "The fuzzers need clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
    endif()
    # Coverage feedback for the fuzzer in every project library; only the
    # harnesses link libFuzzer's main.
    set(TERVEX_SANITIZER_FLAGS -fsanitize=fuzzer-no-link,address,undefined)
elseif(TERVEX_SANITIZE)
    set(TERVEX_SANITIZER_FLAGS -fsanitize=address,undefined)
endif()
if(TERVEX_SANITIZER_FLAGS)
    # The first fault stops the program: a report that scrolls by while the
    # test still passes is easily missed.
    list(APPEND TERVEX_SANITIZER_FLAGS -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(tervex_config INTERFACE ${TERVEX_SANITIZER_FLAGS})
    target_link_options(tervex_config INTERFACE ${TERVEX_SANITIZER_FLAGS})
endif()
