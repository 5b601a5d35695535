#pragma once

#include <string>
#include <vector>

struct ApplicationPoint;

// The fourteen-line trace of a point in base units, appended to `lines`.
void AppendCaseListing(const ApplicationPoint& point, std::vector<std::string>& lines);
