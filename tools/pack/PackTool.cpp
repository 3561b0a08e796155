// Writes the resource archive: every regular file below the given roots, by path relative to
// its root, sorted so the same inputs give the same bytes. A later root overrides an earlier one.
//
// Layout (little endian): "KXPACK01", u32 count, then per entry u32 name length, name,
// u64 offset, u64 size; the file data follows the table, offsets counted from the archive start.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

static void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}
static void put64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: kxpack_tool OUT [ROOT...]\n";
        return 2;
    }
    std::map<std::string, fs::path> files;
    for (int i = 2; i < argc; ++i) {
        fs::path root(argv[i]);
        if (!fs::is_directory(root)) continue;
        for (auto& e : fs::recursive_directory_iterator(root)) {
            if (!e.is_regular_file() || e.path().filename().string().starts_with(".")) continue;
            std::string rel = fs::relative(e.path(), root).generic_string();
            files[rel] = e.path();
        }
    }
    std::string table;
    table += "KXPACK01";
    put32(table, uint32_t(files.size()));
    uint64_t tableSize = table.size();
    for (auto& [name, path] : files) tableSize += 4 + name.size() + 16;
    std::vector<std::string> blobs;
    uint64_t offset = tableSize;
    for (auto& [name, path] : files) {
        std::ifstream in(path, std::ios::binary);
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            std::cerr << "cannot read " << path << "\n";
            return 1;
        }
        put32(table, uint32_t(name.size()));
        table += name;
        put64(table, offset);
        put64(table, data.size());
        offset += data.size();
        blobs.push_back(std::move(data));
    }
    std::string tmp = std::string(argv[1]) + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << table;
        for (auto& b : blobs) out << b;
        if (!out.good()) {
            std::cerr << "cannot write " << tmp << "\n";
            return 1;
        }
    }
    fs::rename(tmp, argv[1]);
    return 0;
}
