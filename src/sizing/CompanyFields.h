/*
 * Lists the nine company texts of a report. Each one has an option name that doubles as its
 * schedule column, a caption and a help line. CompanyTexts holds the texts themselves, one string
 * per field, in the same order.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The nine company texts of a report, in the order of the company page's boxes.
enum class Company : std::uint8_t {
    Application,
    Engineer,
    CompanyName,
    Address1,
    Address2,
    Contact,
    Phone,
    Email,
    Date
};
// Sizes kCompanyFields and CompanyTexts, so it has to stay equal to the number of Company
// enumerators.
inline constexpr std::size_t kCompanyCount = 9;

struct CompanySpec {
    Company company;
    std::string_view option; // command-line option without its dashes, and schedule column
    std::string_view caption;
    std::string_view help;
};

// Listed in enumerator order, so kCompanyFields[static_cast<std::size_t>(c)] is the spec of c.
// LookalikeColumn compares schedule columns with option only for an exact match.
inline constexpr std::array<CompanySpec, kCompanyCount> kCompanyFields{{
    {Company::Application, "application", "Application Description", "Report: application description."},
    {Company::Engineer, "engineer", "Sizing Engineer and Rep", "Report: sizing engineer and rep."},
    {Company::CompanyName, "company-name", "Company Name", "Report: company name."},
    {Company::Address1, "address1", "Address 1", "Report: address, first line."},
    {Company::Address2, "address2", "Address 2", "Report: address, second line."},
    {Company::Contact, "contact", "Contact Name", "Report: contact name."},
    {Company::Phone, "phone", "Phone", "Report: phone."},
    {Company::Email, "email", "email", "Report: email."},
    {Company::Date, "date", "Date", "Report: date (default: today in the regional short format)."},
}};

using CompanyTexts = std::array<std::string, kCompanyCount>;
