// Test support of the field-commit tables: block records written as text, two hex digits a byte, and
// the byte numbers a field owns, so a table row reads as the record layout gives it.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "model/program_store.h"

// The numbers of a text of words, read in base nBase.
inline std::vector<int> Numbers(const std::string& text, int nBase) {
    std::vector<int> v;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        v.push_back(std::stoi(word, nullptr, nBase));
    return v;
}

// A record from byte 1 on, two hex digits a byte; the bytes after them stay as they are.
struct Record {
    const char* pszName;
    BlockTable table;
    const char* pszBytes;
};
