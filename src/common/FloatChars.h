#pragma once

#include <charconv>
#include <system_error>

// Floating-point text in the C form, as std::to_chars and std::from_chars give
// it. Where the C++ library lacks those for doubles (some WebAssembly
// toolchains), the fallback below gives the same characters: the tests hold
// it to the standard library on every build that has both.
namespace floatchars {

enum class Form { Scientific, Fixed, General };

// The fallback, built everywhere so that it can be compared.
namespace fallback {
// The shortest text that reads back as `value`, as std::to_chars(first, last, value).
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, double value, Form form, int precision);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
} // namespace fallback

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
inline constexpr bool kFromLibrary = true;

inline std::chars_format LibraryForm(Form form) {
    return form == Form::Scientific ? std::chars_format::scientific
           : form == Form::Fixed    ? std::chars_format::fixed
                                    : std::chars_format::general;
}
inline std::to_chars_result ToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
inline std::to_chars_result ToChars(char* first, char* last, double value, Form form, int precision) {
    return std::to_chars(first, last, value, LibraryForm(form), precision);
}
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
inline constexpr bool kFromLibrary = false;

inline std::to_chars_result ToChars(char* first, char* last, double value) {
    return fallback::ToChars(first, last, value);
}
inline std::to_chars_result ToChars(char* first, char* last, double value, Form form, int precision) {
    return fallback::ToChars(first, last, value, form, precision);
}
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return fallback::FromChars(first, last, value);
}
#endif

} // namespace floatchars
