# One interface target carries the language standard and the warning set, so
# every library, program, test and benchmark of the project builds the same way.
add_library(tervex_config INTERFACE)
target_compile_features(tervex_config INTERFACE cxx_std_20)
set_target_properties(tervex_config PROPERTIES INTERFACE_CXX_EXTENSIONS OFF)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    # The sizing figures are specified to the last bit of double arithmetic:
    # never let the compiler fuse a multiply and an add.
    target_compile_options(tervex_config INTERFACE -Wall -Wextra -Wpedantic -ffp-contract=off)
elseif(MSVC)
    target_compile_options(tervex_config INTERFACE /W4 /fp:precise /utf-8)
endif()
