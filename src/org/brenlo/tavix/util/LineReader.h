#pragma once
// Reads text files line by line the way their formats count lines.
#include <istream>
#include <string>

namespace tavix {

class LineReader {
public:
    /// The next line without its end (LF, CR or CR LF); false at the end of input, where no line is left.
    static bool readLine(std::istream& in, std::string& line);
};

}  // namespace tavix
