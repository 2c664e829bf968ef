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

// A section's entries are written as "section.key: value".
void WriteText(std::ostream& out, const Report& report, const Sections& sections);

// One JSON object, each section an object under its name after the entries. Values are written
// byte for byte where they are valid UTF-8; every other byte becomes \udcXX (surrogate escape),
// so a reader can get the exact bytes back.
void WriteJson(std::ostream& out, const Report& report, const Sections& sections);

// A JSON string literal for `bytes`, quotes included.
std::string JsonString(const std::string& bytes);

}  // namespace zelprobe

#endif  // ZEL_PROBE_REPORT_H
