// Build-time generator of the traditional-to-simplified table "b2g.dat": for every Big5 code
// lead x 256 + trail, two bytes, the GB2312 code of the same character or of its simplified form
// (zero where GB2312 has neither). The C library's converters give each Big5 character and, where
// GB2312 holds it unchanged, its code; the rest are made simplified by OpenCC's command-line converter.
//
//   make_b2g OUTPUT
#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr size_t ENTRIES = 65536;

std::string Convert(iconv_t cd, const std::string& in) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out(in.size() * 4 + 8, '\0');
    char* pIn = const_cast<char*>(in.data());
    size_t nIn = in.size();
    char* pOut = out.data();
    size_t nOut = out.size();
    if (iconv(cd, &pIn, &nIn, &pOut, &nOut) == size_t(-1) || nIn != 0)
        return {};
    out.resize(out.size() - nOut);
    return out;
}

bool IsGbByte(unsigned char by) {
    return by >= 0xA1 && by <= 0xFE;
}

bool IsBig5Trail(int t) {
    return (t >= 0x40 && t <= 0x7E) || (t >= 0xA1 && t <= 0xFE);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_b2g OUTPUT\n";
        return 2;
    }
    const std::string strOut = argv[1];
    iconv_t fromBig5 = iconv_open("UTF-8", "BIG5");
    iconv_t toGb = iconv_open("GB2312", "UTF-8");
    if (fromBig5 == reinterpret_cast<iconv_t>(-1) || toGb == reinterpret_cast<iconv_t>(-1)) {
        std::cerr << "make_b2g: the C library lacks the Big5 or GB2312 converter\n";
        return 1;
    }
    std::vector<unsigned char> table(2 * ENTRIES, 0);
    auto put = [&](size_t i, const std::string& gb) {
        if (gb.size() == 2 && IsGbByte(static_cast<unsigned char>(gb[0])) &&
            IsGbByte(static_cast<unsigned char>(gb[1]))) {
            table[2 * i] = static_cast<unsigned char>(gb[0]);
            table[2 * i + 1] = static_cast<unsigned char>(gb[1]);
            return true;
        }
        return false;
    };
    std::vector<std::pair<size_t, std::string>> traditional;
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (!IsBig5Trail(trail))
                continue;
            const std::string utf8 = Convert(fromBig5, std::string{char(lead), char(trail)});
            if (utf8.empty())
                continue;
            const size_t i = size_t(lead) * 256 + size_t(trail);
            if (!put(i, Convert(toGb, utf8)))
                traditional.emplace_back(i, utf8);
        }

    // One character a line, so the converter turns characters, not phrases.
    const std::string strIn = strOut + ".in.txt";
    const std::string strSimple = strOut + ".out.txt";
    {
        std::ofstream in(strIn, std::ios::binary);
        for (const auto& t : traditional)
            in << t.second << '\n';
    }
    const std::string strCommand = "opencc -c t2s.json -i '" + strIn + "' -o '" + strSimple + "'";
    if (std::system(strCommand.c_str()) != 0) {
        std::cerr << "make_b2g: OpenCC's converter (the opencc package) did not run\n";
        return 1;
    }
    std::ifstream simple(strSimple, std::ios::binary);
    std::string line;
    size_t nSimplified = 0;
    for (const auto& t : traditional) {
        if (!std::getline(simple, line))
            break;
        nSimplified += put(t.first, Convert(toGb, line)) ? 1 : 0;
    }
    std::remove(strIn.c_str());
    std::remove(strSimple.c_str());
    iconv_close(fromBig5);
    iconv_close(toGb);

    std::ofstream out(strOut, std::ios::binary);
    out.write(reinterpret_cast<const char*>(table.data()), std::streamsize(table.size()));
    if (!out) {
        std::cerr << "make_b2g: cannot write " << strOut << '\n';
        return 1;
    }
    std::cout << "b2g.dat: " << traditional.size() << " traditional characters, " << nSimplified
              << " of them simplified into GB2312\n";
    return 0;
}
