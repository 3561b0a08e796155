/*
 * Checks NumberFormat::grouped against fixed locales. A custom numpunct facet sets the separator
 * and the group sizes. The classic locale, which groups nothing, must still give threes with
 * commas.
 */
#include "kx/utils/NumberFormat.h"

#include <gtest/gtest.h>

#include <climits>

namespace kx {
namespace {

// A locale that groups as told, with the separator told.
class Punct : public std::numpunct<char> {
public:
    Punct(char sep, std::string grouping) : sep(sep), groups(std::move(grouping)) {}

protected:
    char do_thousands_sep() const override { return sep; }
    // Each character is a group size counted from the right, and the last size repeats. So "\3\2"
    // gives 789, then 56, 34 and 12: 12,34,56,789.
    std::string do_grouping() const override { return groups; }

private:
    char sep;
    std::string groups;
};

std::locale pinned(char sep, std::string grouping) {
    // The new locale takes ownership of the facet and deletes it when no locale refers to it any
    // more.
    return std::locale(std::locale::classic(), new Punct(sep, std::move(grouping)));
}

TEST(NumberFormat, GroupsAsTheLocaleSaysAndInThreesWithCommasWhereItGroupsNothing) {
    struct Case {
        const char* what;
        std::locale locale;
        long long value;
        const char* want;
    };
    // LLONG_MIN has no positive counterpart in long long. The '\xe2' row expects a comma, not the
    // byte the locale gives.
    const Case cases[] = {
        {"English", pinned(',', "\3"), 1234567, "1,234,567"},
        {"a dot", pinned('.', "\3"), 1234567, "1.234.567"},
        {"Indian groups: three, then twos", pinned(',', "\3\2"), 123456789, "12,34,56,789"},
        {"the C locale groups nothing", std::locale::classic(), 1234567, "1,234,567"},
        {"three digits stay whole", pinned(',', "\3"), 999, "999"},
        {"zero", std::locale::classic(), 0, "0"},
        {"negative", pinned(',', "\3"), -1234, "-1,234"},
        {"the smallest value", pinned(',', "\3"), LLONG_MIN, "-9,223,372,036,854,775,808"},
        {"a separator cut from a wider character", pinned('\xe2', "\3"), 12345, "12,345"},
    };
    // Streaming c.what names the failing case.
    for (const Case& c : cases) EXPECT_EQ(NumberFormat::grouped(c.value, c.locale), c.want) << c.what;
}

}  // namespace
}  // namespace kx
