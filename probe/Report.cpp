/*
 * Writes a report and its named sections as text lines or as one JSON object. Both writers escape
 * while they stream: text values go through TextValue, and JSON keys, names and values go through
 * JsonString, which has each sequence checked as UTF-8 before copying it. In text, keys and
 * section names go out unescaped, so they must not hold a newline.
 */
#include "Report.h"

#include <cstdio>

namespace zelprobe {

namespace {

// The length of the valid UTF-8 sequence that starts at `i`, or 0 when there is none.
std::size_t Utf8SequenceLength(const std::string& s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    // These bounds hold for the second byte only; later ones may be anything from 0x80 to 0xBF. E0
    // 80 80 fails because 0x80 is below 0xA0.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the string is refused before its missing bytes are read.
    if (i + length > s.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

void AppendEscape(std::string& out, const char* format, unsigned value) {
    char escape[8];
    std::snprintf(escape, sizeof escape, format, value);
    out += escape;
}

}  // namespace

std::string JsonString(const std::string& bytes) {
    std::string out = "\"";
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Utf8SequenceLength(bytes, i);
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (length == 0) {
            AppendEscape(out, "\\udc%02x", c);
            ++i;
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            AppendEscape(out, "\\u%04x", c);
        } else {
            out.append(bytes, i, length);
        }
        i += length;
    }
    out += '"';
    return out;
}

std::string TextValue(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and pass for a control byte
        // below.
        const auto c = static_cast<unsigned char>(byte);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            AppendEscape(out, "\\x%02x", c);
        } else {
            out += byte;
        }
    }
    return out;
}

void WriteText(std::ostream& out, const Report& report, const Sections& sections) {
    for (const Entry& entry : report) out << entry.key << ": " << TextValue(entry.value) << '\n';
    for (const auto& [name, section] : sections) {
        for (const Entry& entry : section) {
            out << name << '.' << entry.key << ": " << TextValue(entry.value) << '\n';
        }
    }
}

namespace {

// `first` is the caller's, so the comma rule carries on into the sections: with no entries, the
// first section gets no comma before it.
void WriteJsonMembers(std::ostream& out, const Report& report, bool& first) {
    for (const Entry& entry : report) {
        out << (first ? "" : ",") << JsonString(entry.key) << ':' << JsonString(entry.value);
        first = false;
    }
}

}  // namespace

void WriteJson(std::ostream& out, const Report& report, const Sections& sections) {
    bool first = true;
    out << '{';
    WriteJsonMembers(out, report, first);
    for (const auto& [name, section] : sections) {
        out << (first ? "" : ",") << JsonString(name) << ":{";
        bool firstInSection = true;
        WriteJsonMembers(out, section, firstInSection);
        out << '}';
        first = false;
    }
    out << "}\n";
}

}  // namespace zelprobe
