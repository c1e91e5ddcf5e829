// Tests of the contact dialog's model: the tabs a program offers with their numbers, the fields the
// dialog opens with on a contact cell, and the cell its OK writes for every tab.
#include "model/contact_cell_model.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The parameter is a five-byte array, so a shorter text in a case's cell field arrives padded with
// zeros. Three spaces therefore give a blank cell whose link byte is 0.
ProgramLine::Contact Cell(const char (&bytes)[5]) {
    return {uint8_t(bytes[0]), {uint8_t(bytes[1]), uint8_t(bytes[2])}, uint8_t(bytes[3])};
}

// The string is built from four separate characters, so a link byte of 0 stays in it and takes
// part in the comparison.
std::string Bytes(const ProgramLine::Contact& cell) {
    return {char(cell.m_byLetter), char(cell.m_szNumber[0]), char(cell.m_szNumber[1]), char(cell.m_byLink)};
}

// The letter's case holds the polarity, upper for normally open and lower for inverted. The entry
// is the hex number less one, so "M3F" is entry 0x3E, and it is -1 on tabs without numbers.
TEST(ContactCellModel, EveryTabReadsItsCellAndWritesItBackUnchanged) {
    struct Case {
        const char* pszWhat;
        char cell[5];
        ContactTab tab;
        int nEntry;
        bool bNormallyOpen;
        bool bPolarityEnabled;
    };
    const Case cases[] = {
        {"an inverted input", "i05-", ContactTab::I, 4, false, true},
        {"the last expansion input", "X0C-", ContactTab::X, 11, true, true},
        {"an inverted Z input", "z04-", ContactTab::Z, 3, false, true},
        {"an output", "Q08-", ContactTab::Q, 7, true, true},
        {"an inverted expansion output", "y0C-", ContactTab::Y, 11, false, true},
        {"the last marker", "M3F-", ContactTab::M, 0x3E, true, true},
        {"an inverted N marker", "n3F-", ContactTab::N, 0x3E, false, true},
        {"the last timer", "T1F-", ContactTab::T, 0x1E, true, true},
        {"an inverted counter", "c1F-", ContactTab::C, 0x1E, false, true},
        {"a clock switch", "R01-", ContactTab::R, 0, true, true},
        {"an inverted comparator", "g10-", ContactTab::G, 0x0F, false, true},
        {"a rising edge", "D---", ContactTab::Edge, -1, true, true},
        {"a falling edge", "d---", ContactTab::Edge, -1, false, true},
        {"a wire", "----", ContactTab::Wire, -1, true, false},
        {"a blank cell", "   ", ContactTab::Blank, -1, true, false},
    };
    for (const Case& c : cases) {
        const ProgramLine::Contact cell = Cell(c.cell);
        // The first flag is the 200-line limit and the second the Shift key. Both are off, because
        // the limit would refuse the N contact and the high marker, timer and counter numbers, and
        // Shift would change the polarity.
        const ContactFields fields = ContactFieldsFromCell(cell, false, false);
        EXPECT_EQ(fields.tab, c.tab) << c.pszWhat;
        EXPECT_EQ(fields.nEntry, c.nEntry) << c.pszWhat;
        EXPECT_EQ(fields.bNormallyOpen, c.bNormallyOpen) << c.pszWhat;
        EXPECT_EQ(fields.bPolarityEnabled, c.bPolarityEnabled) << c.pszWhat;
        // Nothing is edited between reading and writing, so all four bytes have to come back, the
        // link byte included.
        EXPECT_EQ(Bytes(ContactCellFromFields(fields)), Bytes(cell)) << c.pszWhat;
    }
}

// Pressing OK can change such a cell without any edit. An unsupported letter turns into a blank
// cell, while a bad number on a known tab becomes 01 and keeps its polarity: "i0D" is one past the
// last input, 0C, and is written as "i01".
TEST(ContactCellModel, ACellTheTabsCannotShowOpensOnTheBlankTabOrOnNumberOne) {
    struct Case {
        const char* pszWhat;
        char cell[5];
        bool bLimit200;
        bool bShiftDown;
        const char* pszWritten;  // what OK writes without a change
    };
    const Case cases[] = {
        {"a text-screen tool has no contact tab", "H01-", false, false, "   "},
        {"nor has the PWM tool", "P01-", false, false, "   "},
        {"nor has the link tool", "L01-", false, false, "   "},
        {"a 200-line program has no N contacts", "N01-", true, false, "   "},
        {"damaged digits open on 01", "I7Z-", false, false, "I01-"},
        {"a number beyond the inputs opens on 01", "i0D-", false, false, "i01-"},
        {"M3F is beyond a 200-line program's markers", "M3F-", true, false, "M01-"},
        {"Shift starts the X tool's contact inverted", "X01-", false, true, "x01-"},
        {"Shift starts the edge tool's contact falling", "D01-", false, true, "d---"},
        {"Shift leaves a wire a wire", "----", false, true, "----"},
    };
    // The explicit length of 4 takes in the terminating zero of the three-space text, which stands
    // for the blank cell's link byte. Comparing with the bare pointer would stop after three
    // characters.
    for (const Case& c : cases)
        EXPECT_EQ(
            Bytes(ContactCellFromFields(ContactFieldsFromCell(Cell(c.cell), c.bLimit200, c.bShiftDown))),
            std::string(c.pszWritten, 4))
            << c.pszWhat;
}

// The 200-line list lacks the N tab, so a position does not identify a tab by itself: index 6 is N
// in one list and T in the other. Code that turns an index into a tab has to use the list for the
// same series.
TEST(ContactCellModel, TheTabsListTheirElementsNumbersForEachSeries) {
    const std::vector<ContactTab> full = ContactTabs(false);
    const std::vector<ContactTab> short200 = ContactTabs(true);
    ASSERT_EQ(full.size(), 14u);
    ASSERT_EQ(short200.size(), 13u);
    EXPECT_EQ(full[6], ContactTab::N);
    EXPECT_EQ(short200[6], ContactTab::T) << "every tab after M moves one to the left";
    EXPECT_EQ(short200[12], ContactTab::Blank);
    EXPECT_EQ(ContactTabLabel(ContactTab::Wire), "'-'");
    EXPECT_EQ(ContactTabLabel(ContactTab::Blank), "' '");
    EXPECT_EQ(ContactTabLabel(ContactTab::Edge), "D");

    // The count is also the highest number, in hex, and the label runs from 01 to it, spelling out
    // the digits after 09 when the count is 0C. The 200-line limit lowers M from 3F and C from 1F
    // to 0F. Tabs without numbers have count 0 and a single space as label.
    struct Case {
        ContactTab tab;
        bool bLimit200;
        int nCount;
        const char* pszRange;
    };
    const Case cases[] = {
        {ContactTab::I, false, 0x0C, "01~09,0A,0B,0C"},
        {ContactTab::Y, true, 0x0C, "01~09,0A,0B,0C"},
        {ContactTab::Z, false, 0x04, "01~04"},
        {ContactTab::Q, true, 0x08, "01~08"},
        {ContactTab::M, false, 0x3F, "01~3F"},
        {ContactTab::M, true, 0x0F, "01~0F"},
        {ContactTab::N, false, 0x3F, "01~3F"},
        {ContactTab::C, false, 0x1F, "01~1F"},
        {ContactTab::C, true, 0x0F, "01~0F"},
        {ContactTab::G, false, 0x1F, "01~1F"},
        {ContactTab::Edge, false, 0, " "},
        {ContactTab::Wire, false, 0, " "},
        {ContactTab::Blank, true, 0, " "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ContactNumberCount(c.tab, c.bLimit200), c.nCount) << ContactTabLabel(c.tab) << c.bLimit200;
        EXPECT_EQ(ContactRangeLabel(c.tab, c.bLimit200), c.pszRange) << ContactTabLabel(c.tab) << c.bLimit200;
    }
    // The kind label differs from the tab label: a wire shows a space here but a quoted dash on
    // its tab.
    EXPECT_EQ(ContactKindLabel(ContactTab::T), "T");
    EXPECT_EQ(ContactKindLabel(ContactTab::Wire), " ");
}

// A newly chosen tab takes nothing from the cell edited before; the written bytes follow from the
// tab and the polarity alone.
TEST(ContactCellModel, AChosenTabStartsNormallyOpenOnNumberOne) {
    struct Case {
        ContactTab tab;
        bool bInvert;  // the user then checks the inverted box
        const char* pszWritten;
    };
    const Case cases[] = {
        {ContactTab::C, false, "C01-"},
        {ContactTab::N, true, "n01-"},
        {ContactTab::Edge, false, "D---"},
        {ContactTab::Edge, true, "d---"},
        {ContactTab::Wire, false, "----"},
        {ContactTab::Blank, false, "   "},  // three spaces and a 0 link byte
    };
    for (const Case& c : cases) {
        ContactFields fields = ContactFieldsOfTab(c.tab);
        // Wires and blanks have no inverted form, so their polarity choice is disabled.
        EXPECT_EQ(fields.bPolarityEnabled, c.tab != ContactTab::Wire && c.tab != ContactTab::Blank);
        // Only the polarity field changes, so the tab and number stay as they were and just the
        // letter turns to lower case.
        if (c.bInvert)
            fields.bNormallyOpen = false;
        EXPECT_EQ(Bytes(ContactCellFromFields(fields)), std::string(c.pszWritten, 4))
            << ContactTabLabel(c.tab);
    }
}

// Both results are checked, since a function returning a constant would pass either line alone.
TEST(ContactCellModel, OneEditionKeepsTheTemplatesDescription) {
    EXPECT_FALSE(EditionShowsKindDescription("HUV"));
    EXPECT_TRUE(EditionShowsKindDescription("VASK"));
}

}  // namespace
