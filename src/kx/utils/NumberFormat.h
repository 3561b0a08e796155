#pragma once
// Whole numbers with their digits grouped as the user's locale groups them (1,234,567 in English). A
// locale that groups nothing (the plain C locale) still gets "," every three digits, since the screens
// that show scores expect grouping.
#include <locale>
#include <string>

namespace kx {

class NumberFormat {
public:
    /// Grouped by the user's locale (the environment's, read once).
    static std::string grouped(long long value);
    /// Grouped by `locale`.
    static std::string grouped(long long value, const std::locale& locale);
};

}  // namespace kx
