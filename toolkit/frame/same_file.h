#pragma once

#include <string>

// True when the two paths reach one file: the same file where both exist
// (through links or other names), otherwise the same place once links at the
// end and the folders on the way are followed and "." and ".." taken out.
bool same_file(const std::string& a, const std::string& b);
