#include "kx/utils/Strings.h"

#include <cwctype>
#include <locale>
#include <vector>

namespace kx {

namespace {

std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        unsigned char b = s[i];
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + std::size_t(extra) >= n) {
            out.push_back(b);  // not UTF-8: compared as a byte
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(b);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

// Letter case beyond ASCII comes from the system's Unicode tables when it has them.
const std::ctype<wchar_t>* unicodeCase() {
    static const std::ctype<wchar_t>* facet = []() -> const std::ctype<wchar_t>* {
        try {
            static const std::locale utf8("C.UTF-8");
            return &std::use_facet<std::ctype<wchar_t>>(utf8);
        } catch (const std::exception&) {
            return nullptr;
        }
    }();
    return facet;
}

char32_t upper(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    const auto* facet = unicodeCase();
    return facet ? char32_t(facet->toupper(wchar_t(c))) : c;
}

char32_t lower(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    const auto* facet = unicodeCase();
    return facet ? char32_t(facet->tolower(wchar_t(c))) : c;
}

}  // namespace

bool Strings::equalsIgnoreCase(const std::string& a, const std::string& b) {
    if (a == b) return true;
    auto x = codePoints(a);
    auto y = codePoints(b);
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (x[i] == y[i]) continue;
        char32_t ux = upper(x[i]), uy = upper(y[i]);
        if (ux == uy) continue;
        if (lower(ux) != lower(uy)) return false;
    }
    return true;
}

}  // namespace kx
