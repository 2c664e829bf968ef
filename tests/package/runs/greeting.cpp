/*
 * Supplies the fixed word that the report program prints as its greeting.
 */
#include "greeting.h"

std::string Greeting() { return "hello"; }
