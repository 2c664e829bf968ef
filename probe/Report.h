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

void WriteText(std::ostream& out, const Report& report);

// Values are written byte for byte where they are valid UTF-8; every other byte becomes
// \udcXX (surrogate escape), so a reader can get the exact bytes back.
void WriteJson(std::ostream& out, const Report& report,
               const std::vector<std::pair<std::string, Report>>& sections);

// A JSON string literal for `bytes`, quotes included.
std::string JsonString(const std::string& bytes);

}  // namespace zelprobe

#endif  // ZEL_PROBE_REPORT_H
