// The fonts that an application's own fontconfig configuration file makes known.
#pragma once

#include <string>
#include <vector>

// The font files that the configuration file `config_file` lists, each once; empty when it
// cannot be loaded.
std::vector<std::string> FontsListedBy(const std::string& config_file);
