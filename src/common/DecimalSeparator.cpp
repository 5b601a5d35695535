/*
 * Holds the program-wide decimal separator, which is "." until SetDecimalSeparator replaces it.
 * The separator lives in a function-local static that is initialised on first use.
 */
#include "NumberText.h"

namespace numbertext {

namespace {

std::string& SeparatorStorage() {
    static std::string separator = ".";
    return separator;
}

} // namespace

const std::string& DecimalSeparator() {
    return SeparatorStorage();
}
void SetDecimalSeparator(std::string separator) {
    SeparatorStorage() = std::move(separator);
}

} // namespace numbertext
