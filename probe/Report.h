// An ordered list of named answers, written as "key: value" lines or as one JSON object.
#ifndef ZEL_PROBE_REPORT_H
#define ZEL_PROBE_REPORT_H

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace zelprobe {

struct Entry {
    std::string key;
    std::string value;  // bytes, not necessarily UTF-8
};

using Report = std::vector<Entry>;

using Sections = std::vector<std::pair<std::string, Report>>;

// A section's entries are written as "section.key: value". Values go through TextValue, so that
// no value can start a line of its own.
void WriteText(std::ostream& out, const Report& report, const Sections& sections);

// `bytes` with the backslash and every control byte written as an escape: \\, \n, \t, \xNN.
// Every other byte, UTF-8 or not, stays as it is.
std::string TextValue(const std::string& bytes);

// One JSON object, each section an object under its name after the entries. Values are written
// byte for byte where they are valid UTF-8; every other byte becomes \udcXX (surrogate escape),
// so a reader can get the exact bytes back.
void WriteJson(std::ostream& out, const Report& report, const Sections& sections);

// A JSON string literal for `bytes`, quotes included.
std::string JsonString(const std::string& bytes);

}  // namespace zelprobe

#endif  // ZEL_PROBE_REPORT_H
