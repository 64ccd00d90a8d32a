#pragma once
// Numbers in log lines: the shortest text that reads back as the same float ("16.5", "0.3").
#include <charconv>
#include <string>

namespace soccer {

inline std::string LogNumber(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

} // namespace soccer
