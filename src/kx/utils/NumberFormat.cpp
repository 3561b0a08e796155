#include "kx/utils/NumberFormat.h"

#include <climits>
#include <exception>

namespace kx {

namespace {

const std::locale& userLocale() {
    static const std::locale user = [] {
        try {
            return std::locale("");
        } catch (const std::exception&) {
            return std::locale::classic();  // an environment naming a locale this system lacks
        }
    }();
    return user;
}

}  // namespace

std::string NumberFormat::grouped(long long value) { return grouped(value, userLocale()); }

std::string NumberFormat::grouped(long long value, const std::locale& locale) {
    const auto& punct = std::use_facet<std::numpunct<char>>(locale);
    std::string grouping = punct.grouping();
    char separator = punct.thousands_sep();
    if (grouping.empty() || grouping[0] <= 0 || grouping[0] == CHAR_MAX) {
        grouping.assign(1, char(3));
        separator = ',';
    }
    // A separator of several bytes in a UTF-8 locale reaches a narrow facet cut in half.
    if (static_cast<unsigned char>(separator) > 0x7e || separator < ' ') separator = ',';

    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
    std::string digits = std::to_string(magnitude);
    std::string out;
    std::size_t group = 0;
    int size = grouping[0];
    int inGroup = 0;
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (inGroup == size && size > 0 && size != CHAR_MAX) {
            out.push_back(separator);
            inGroup = 0;
            // The last size given repeats for the rest of the number.
            if (group + 1 < grouping.size()) size = grouping[++group];
        }
        out.push_back(digits[i]);
        ++inGroup;
    }
    if (value < 0) out.push_back('-');
    return std::string(out.rbegin(), out.rend());
}

}  // namespace kx
