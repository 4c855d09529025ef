// What the web toolchain's C++ library (libc++ 13) lacks and the engine uses: reading
// floating-point numbers with std::from_chars. Read here by strtod on the same characters
// from_chars would take (no leading space or '+', no hexadecimal), so both builds accept
// exactly the same words. Given to every source of the web build ahead of its own includes.
#pragma once

#ifdef __cplusplus

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace torvane_web {

inline bool Digit(const char* p, const char* last) {
    return p < last && *p >= '0' && *p <= '9';
}

inline bool WordAt(const char* p, const char* last, const char* word) {
    const size_t n = std::strlen(word);
    if (static_cast<size_t>(last - p) < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(p[i])) != word[i]) return false;
    return true;
}

// The end of the longest number from_chars would read at first, or first itself.
inline const char* NumberEnd(const char* first, const char* last) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    if (WordAt(p, last, "infinity")) return p + 8;
    if (WordAt(p, last, "inf") || WordAt(p, last, "nan")) return p + 3;
    const char* digits = p;
    while (Digit(p, last))
        ++p;
    bool any = p > digits;
    if (p < last && *p == '.') {
        const char* fraction = ++p;
        while (Digit(p, last))
            ++p;
        any = any || p > fraction;
        if (!any) return first;
    }
    if (!any) return first;
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e < last && (*e == '+' || *e == '-')) ++e;
        if (Digit(e, last)) {
            p = e;
            while (Digit(p, last))
                ++p;
        }
    }
    return p;
}

template <class T>
std::from_chars_result ReadFloat(const char* first, const char* last, T& value) {
    const char* end = NumberEnd(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    const std::string text(first, end);
    errno = 0;
    const long double v = std::strtold(text.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(v)) return {end, std::errc::result_out_of_range};
    value = static_cast<T>(v);
    if (!std::isinf(v) && std::isinf(value)) return {end, std::errc::result_out_of_range};
    return {end, std::errc()};
}

}  // namespace torvane_web

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return torvane_web::ReadFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return torvane_web::ReadFloat(first, last, value);
}

}  // namespace std

#endif
