/*
 * Splits a stream into lines on LF, CR or CR LF, reading one character at a time so that a lone CR
 * also ends a line; the two-argument form calls the three-argument one and drops the end flag.
 */
#include "org/brenlo/tavix/util/LineReader.h"

namespace tavix {

bool LineReader::readLine(std::istream& in, std::string& line) {
    bool ended;
    return readLine(in, line, ended);
}

bool LineReader::readLine(std::istream& in, std::string& line, bool& ended) {
    line.clear();
    ended = false;
    // Only input already at its end gives false; a stream holding just "\n" still gives one empty
    // line and true.
    if (in.peek() == std::char_traits<char>::eof()) return false;
    int c;
    while ((c = in.get()) != std::char_traits<char>::eof()) {
        if (c == '\n') {
            ended = true;
            break;
        }
        if (c == '\r') {
            // Taking the LF here keeps CR LF from counting as two line ends.
            if (in.peek() == '\n') in.get();
            ended = true;
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    return true;
}

}  // namespace tavix
