// Tests of the element comment store: the keyed tables, lookups by element name, and the store's
// image in the program file, including hand-made images a careless or hostile writer could produce.
#include "model/elem_note.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/archive.h"

namespace {

// Builders for hand-made images: little-endian int32 values and length-prefixed texts.
void PutInt32(std::vector<uint8_t>& bytes, int32_t nValue) {
    const auto dw = static_cast<uint32_t>(nValue);
    for (int nShift = 0; nShift < 32; nShift += 8)
        bytes.push_back(static_cast<uint8_t>(dw >> nShift));
}

void PutEntry(std::vector<uint8_t>& bytes, int32_t nKey, const std::string& strText) {
    PutInt32(bytes, nKey);
    PutInt32(bytes, static_cast<int32_t>(strText.size()));
    bytes.insert(bytes.end(), strText.begin(), strText.end());
}

std::vector<uint8_t> ImageOf(const CElemNote& store) {
    CArchive ar = CArchive::ForStoring();
    store.Write(ar);
    return ar.GetBuffer();
}

std::vector<int> KeysOf(const CElemNoteMap& table) {
    std::vector<int> keys;
    for (const ElemNoteEntry& entry : table.GetEntries())
        keys.push_back(entry.m_nKey);
    return keys;
}

}  // namespace

TEST(ElemNoteMap, SetKeepsKeysAscendingAndReplacesInPlace) {
    CElemNoteMap table(nkTimer);
    EXPECT_TRUE(table.SetNote(5, "abc"));
    EXPECT_TRUE(table.SetNote(2, "abc"));
    EXPECT_TRUE(table.SetNote(9, "abc"));
    EXPECT_EQ(KeysOf(table), (std::vector<int>{2, 5, 9}));

    EXPECT_TRUE(table.SetNote(5, "new"));
    EXPECT_EQ(KeysOf(table), (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(table.GetNote(5), "new");
    EXPECT_EQ(table.GetNote(2), "abc");
    EXPECT_EQ(table.GetNote(3), "");
}

TEST(ElemNoteMap, EmptyTextAndRemoveDropOnlyTheirKey) {
    CElemNoteMap table(nkTimer);
    for (int nKey : {2, 5, 9})
        table.SetNote(nKey, "abc");

    EXPECT_FALSE(table.SetNote(5, ""));
    EXPECT_EQ(KeysOf(table), (std::vector<int>{2, 9}));
    table.RemoveNote(2);
    EXPECT_EQ(KeysOf(table), (std::vector<int>{9}));
    table.RemoveNote(4);
    EXPECT_EQ(KeysOf(table), (std::vector<int>{9}));
    EXPECT_EQ(table.GetNote(9), "abc");
}

TEST(ElemNoteMap, SetNoteKeepsTextsWithinTheStoreLimits) {
    struct Case {
        const char* pszWhat;
        std::string strSet;
        std::string strKept;
        bool bStored;
    };
    const Case cases[] = {
        {"a text ends at its first zero byte", std::string("ab\0cd", 5), "ab", true},
        {"a text starting with a zero byte is empty and removes", std::string("\0x", 2), "", false},
        {"a text of the longest length is kept whole", std::string(1999, 'a'), std::string(1999, 'a'), true},
        {"a longer text is cut to the longest length", std::string(2500, 'b'), std::string(1999, 'b'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        CElemNoteMap table(nkTimer);
        table.SetNote(7, "old");
        EXPECT_EQ(table.SetNote(7, c.strSet), c.bStored);
        EXPECT_EQ(table.GetNote(7), c.strKept);
    }
}

TEST(ElemNote, KindLettersMatchBothWays) {
    struct Case {
        const char* pszLetters;
        int nKind;
    };
    // Names whose second letter matters, and the fall-backs for letters of no kind.
    const Case cases[] = {
        {"AS", 20}, {"AR", 24}, {"AT", 24}, {"MD", 21}, {"MX", 23},  {"MU", 27},
        {"M1", 6},  {"PI", 22}, {"P0", 13}, {"DR", 26}, {"DX", 'X'}, {"K1", '1'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CElemNote::ElemKindFromLetters(c.pszLetters[0], c.pszLetters[1]), c.nKind) << c.pszLetters;

    // Every kind that has letters reads back as that kind.
    for (int nKind = 1; nKind <= 26; ++nKind) {
        if (nKind > 14 && nKind < 20)
            continue;
        const std::string strLetters = CElemNote::ElemLettersFromKind(nKind);
        EXPECT_EQ(CElemNote::ElemKindFromLetters(strLetters[0], strLetters.size() > 1 ? strLetters[1] : '1'),
                  nKind)
            << strLetters;
    }
    for (int nKind : {0, 15, 19, 27, 31, 88})
        EXPECT_EQ(CElemNote::ElemLettersFromKind(nKind), "I") << nKind;
}

class ElemNoteLookup : public ::testing::Test {
protected:
    void SetUp() override {
        CElemNoteMap* pInputs = m_store.AddTable(nkInput);
        pInputs->SetNote(2, "input 03");
        pInputs->SetNote(12, "set by code beyond I0C");
        CElemNoteMap* pTimers = m_store.AddTable(nkTimer);
        pTimers->SetNote(0, "timer 01");
        pTimers->SetNote(25, "timer 1A");
        m_store.AddTable(nkDR)->SetNote(15, "register 10");
        m_store.FindTable(nkDR)->SetNote(239, "register F0");
        m_store.AddTable(nkMD)->SetNote(9, "multiply 0A");
        m_store.AddTable(nkAR)->SetNote(0, "ramp 01");
        m_store.AddTable(nkAT)->SetNote(0, "at 01");
        m_store.AddTable(nkInput)->SetNote(2, "second input table");
        m_store.AddTable('X')->SetNote(4, "table of no kind");
    }
    CElemNote m_store;
};

TEST_F(ElemNoteLookup, NameGivesTheCommentOfItsKindAndNumber) {
    struct Case {
        const char* pszName;
        const char* pszComment;
    };
    const Case cases[] = {
        {"I03", "input 03"},
        {"T1A", "timer 1A"},
        {"T01", "timer 01"},
        {"T 1", "timer 01"},  // a blank before the number is passed over
        {"DR10", "register 10"},
        {"DRF0", "register F0"},
        {"MD0A", "multiply 0A"},
        {"AT01", "ramp 01"},  // AT names look in the AR table
        {"T1", ""},           // "T1" is no hex number after the letters
        {"T1G", ""},
        {"I0D", ""},  // I stops at I0C
        {"I00", ""},
        {"DX05", ""},  // D with another letter is no kind, even when a table carries that code
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_store.GetComment(c.pszName), c.pszComment) << c.pszName;
}

TEST_F(ElemNoteLookup, FirstTableOfAKindIsTheOneFound) {
    EXPECT_EQ(m_store.FindTable(nkInput), m_store.GetTable(0));
    EXPECT_EQ(m_store.FindTable(30), nullptr);

    m_store.RemoveAll();
    EXPECT_EQ(m_store.GetTableCount(), 0u);
    EXPECT_EQ(m_store.GetComment("I03"), "");
}

TEST(ElemNoteImage, KnownStoreWritesItsBytesAndReadsBack) {
    CElemNote store;
    CElemNoteMap* pTimers = store.AddTable(nkTimer);
    pTimers->SetNote(25, "Go");
    pTimers->SetNote(0, "A");
    store.AddTable(nkDR);

    const std::vector<uint8_t> expected = {
        2,   0,   0, 0,  // two tables
        2,   0,   0, 0,  // first table: two entries
        8,   0,   0, 0,  //   of kind T
        0,   0,   0, 0,  //   key 0 (T01)
        1,   0,   0, 0,  //   one text byte
        'A',             //
        25,  0,   0, 0,  //   key 25 (T1A)
        2,   0,   0, 0,  //   two text bytes
        'G', 'o',        //
        0,   0,   0, 0,  // second table: no entries, still saved
        26,  0,   0, 0,  //   of kind DR
    };
    EXPECT_EQ(ImageOf(store), expected);

    CElemNote loaded;
    CArchive ar = CArchive::ForLoading(expected);
    loaded.Read(ar);
    EXPECT_TRUE(ar.AtEnd());
    EXPECT_EQ(ImageOf(loaded), expected);
    ASSERT_EQ(loaded.GetTableCount(), 2u);
    EXPECT_EQ(loaded.GetTable(1)->GetKind(), nkDR);
    EXPECT_TRUE(loaded.GetTable(1)->GetEntries().empty());
    EXPECT_EQ(loaded.GetComment("T1A"), "Go");
}

TEST(ElemNoteImage, ReadAppendsTablesAndKeepsRepeatedKinds) {
    CElemNote store;
    store.AddTable(nkInput)->SetNote(0, "held");

    std::vector<uint8_t> image;
    PutInt32(image, 2);
    PutInt32(image, 1);
    PutInt32(image, nkTimer);
    PutEntry(image, 0, "first");
    PutInt32(image, 1);
    PutInt32(image, nkTimer);
    PutEntry(image, 0, "second");
    CArchive ar = CArchive::ForLoading(image);
    store.Read(ar);

    ASSERT_EQ(store.GetTableCount(), 3u);
    EXPECT_EQ(store.GetTable(2)->GetNote(0), "second");
    EXPECT_EQ(store.FindTable(nkTimer), store.GetTable(1));
    EXPECT_EQ(store.GetComment("T01"), "first");
    EXPECT_EQ(store.GetComment("I01"), "held");
}

// An image whose entries test every length the reader must bound, followed by entries that show
// the reader is still in step after each of them.
std::vector<uint8_t> AwkwardImage() {
    std::vector<uint8_t> image;
    PutInt32(image, 3);  // three tables

    PutInt32(image, 9);  // nine entries
    PutInt32(image, nkTimer);
    PutEntry(image, 3, "hello");
    PutEntry(image, 3, "");                         // length 0 removes key 3 read just before
    PutEntry(image, 4, std::string("ab\0cd!", 6));  // ends at the zero byte
    PutEntry(image, 5, std::string(1999, 'x') + std::string(501, 'y'));  // over-long: the tail is skipped
    PutEntry(image, 31, "out");  // T has 31 elements: key 31 names none
    PutEntry(image, -1, "neg");
    PutInt32(image, 6);  // key 6 with a negative length: no text bytes follow
    PutInt32(image, -7);
    PutEntry(image, 7, "last");
    PutEntry(image, 30, "T1F");

    PutInt32(image, 1);
    PutInt32(image, nkInput);
    PutEntry(image, 0, "next");

    PutInt32(image, 1);
    PutInt32(image, 99);  // a kind that does not exist has no elements to comment
    PutEntry(image, 0, "stray");
    return image;
}

TEST(ElemNoteImage, AwkwardEntriesAreBoundedAndTheRestReadInStep) {
    CElemNote store;
    CArchive ar = CArchive::ForLoading(AwkwardImage());
    store.Read(ar);
    EXPECT_TRUE(ar.AtEnd());

    ASSERT_EQ(store.GetTableCount(), 3u);
    const CElemNoteMap& timers = *store.GetTable(0);
    EXPECT_EQ(KeysOf(timers), (std::vector<int>{4, 5, 7, 30}));
    EXPECT_EQ(timers.GetNote(4), "ab");
    EXPECT_EQ(timers.GetNote(5), std::string(1999, 'x'));
    EXPECT_EQ(timers.GetNote(7), "last");
    EXPECT_EQ(store.GetComment("I01"), "next");
    EXPECT_EQ(store.GetTable(2)->GetKind(), 99);
    EXPECT_TRUE(store.GetTable(2)->GetEntries().empty());
}

TEST(ElemNoteImage, TruncatedImageFailsAndLeavesTheStoreUnchanged) {
    CElemNote store;
    store.AddTable(nkDR)->SetNote(1, "held");
    const std::vector<uint8_t> before = ImageOf(store);

    const std::vector<uint8_t> image = AwkwardImage();
    for (size_t nCut = 0; nCut < image.size(); ++nCut) {
        CArchive ar = CArchive::ForLoading(std::vector<uint8_t>(image.begin(), image.begin() + nCut));
        EXPECT_THROW(store.Read(ar), CArchiveException) << "cut at " << nCut;
        ASSERT_EQ(ImageOf(store), before) << "cut at " << nCut;
    }
}

TEST(ElemNoteImage, ClaimsBeyondTheDataFailWithoutTouchingTheStore) {
    struct Case {
        const char* pszWhat;
        std::vector<int32_t> values;
    };
    const Case cases[] = {
        {"table count beyond the data", {0x7FFFFFFF}},
        {"entry count beyond the data", {1, 0x7FFFFFFF, nkTimer}},
        {"text length beyond the data", {1, 1, nkTimer, 0, 0x7FFFFFFF, 0}},
        {"second table missing", {2, 0, nkTimer}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::vector<uint8_t> image;
        for (int32_t n : c.values)
            PutInt32(image, n);

        CElemNote store;
        store.AddTable(nkInput)->SetNote(0, "held");
        const std::vector<uint8_t> before = ImageOf(store);
        CArchive arStore = CArchive::ForLoading(image);
        EXPECT_THROW(store.Read(arStore), CArchiveException);
        EXPECT_EQ(ImageOf(store), before);
    }

    // A table read on its own keeps its kind and entries when its image fails.
    CElemNoteMap table(nkInput);
    table.SetNote(0, "held");
    std::vector<uint8_t> image;
    PutInt32(image, 2);
    PutInt32(image, nkTimer);
    PutEntry(image, 1, "read");
    CArchive ar = CArchive::ForLoading(image);
    EXPECT_THROW(table.Read(ar), CArchiveException);
    EXPECT_EQ(table.GetKind(), nkInput);
    EXPECT_EQ(KeysOf(table), (std::vector<int>{0}));
}
