#include "kx/utils/Strings.h"

#include <cwctype>
#include <locale>
#include <vector>

#include "org/brenlo/tavix/Font.h"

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

// Where each character of a UTF-8 text starts; a byte that is not UTF-8 counts as one character.
std::vector<std::size_t> characterStarts(const std::string& text) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) out.push_back(i);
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

std::string Strings::fitWidth(tavix::Font& font, const std::string& text, int width) {
    if (text.empty() || font.getWidth(text) <= width) return text;
    static const std::string ELLIPSIS = "...";
    std::vector<std::size_t> starts = characterStarts(text);
    auto shortened = [&](std::size_t characters) {
        std::string cut = text.substr(0, starts[characters]);
        while (!cut.empty() && cut.back() == ' ') cut.pop_back();
        return cut + ELLIPSIS;
    };
    // Widths grow with the characters kept, so the longest start that fits is found by halving (a damaged
    // file may hold a very long name).
    std::size_t low = 0, high = starts.size();  // `low` characters fit, `high` do not
    if (font.getWidth(shortened(0)) > width) return ELLIPSIS;
    while (high - low > 1) {
        std::size_t mid = low + (high - low) / 2;
        (font.getWidth(shortened(mid)) <= width ? low : high) = mid;
    }
    return shortened(low);
}

}  // namespace kx
