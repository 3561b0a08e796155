#pragma once
// Reads text files line by line the way their formats count lines.
#include <istream>
#include <string>

namespace tavix {

class LineReader {
public:
    /// The next line without its end (LF, CR or CR LF); false at the end of input, where no line is left.
    static bool readLine(std::istream& in, std::string& line);
    /// The same; `ended` tells whether a line end closed the line, which the last line of a file cut short
    /// lacks.
    static bool readLine(std::istream& in, std::string& line, bool& ended);
};

}  // namespace tavix
