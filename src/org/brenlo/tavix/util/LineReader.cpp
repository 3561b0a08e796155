#include "org/brenlo/tavix/util/LineReader.h"

namespace tavix {

bool LineReader::readLine(std::istream& in, std::string& line) {
    line.clear();
    if (in.peek() == std::char_traits<char>::eof()) return false;
    int c;
    while ((c = in.get()) != std::char_traits<char>::eof()) {
        if (c == '\n') break;
        if (c == '\r') {
            if (in.peek() == '\n') in.get();
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    return true;
}

}  // namespace tavix
