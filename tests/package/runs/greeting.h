// The application's own shared library.
#pragma once

#include <string>

std::string Greeting();
