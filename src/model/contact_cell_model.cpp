// Program model: the contact dialog's tabs and numbers, its fields for a contact cell and the cell its
// OK writes.
#include "model/contact_cell_model.h"

#include <algorithm>
#include <cctype>

#include "model/element_dialog_rules.h"
#include "model/element_kinds.h"
#include "model/shared_codes.h"
#include "res/string_ids.h"

namespace {

// A contact names the same element as the coil of its letter, so those tabs list the coil page's
// numbers; only the inputs, which have no coil, count their own.
constexpr int AS_COIL_PAGE = -1;

struct ContactTabRule {
    ContactTab tab;
    char chLetter;     // upper case; 0 for the wire and the blank cell
    int nKind;         // the ElementKind whose coil page lists the numbers
    int nNumbers;      // the numbers listed, or AS_COIL_PAGE
    bool bFullSeries;  // only on 300-line programs
    unsigned nDescription;
};

constexpr ContactTabRule CONTACT_TABS[] = {
    {ContactTab::I, 'I', ekInput, 0x0C, false, res::IDS_CONTACT_DESC_I},
    {ContactTab::X, 'X', ekExpInput, 0x0C, false, res::IDS_CONTACT_DESC_X},
    {ContactTab::Z, 'Z', ekZInput, 0x04, false, res::IDS_CONTACT_DESC_Z},
    {ContactTab::Q, 'Q', ekOutput, AS_COIL_PAGE, false, res::IDS_CONTACT_DESC_Q},
    {ContactTab::Y, 'Y', ekExpOutput, AS_COIL_PAGE, false, res::IDS_CONTACT_DESC_Y},
    {ContactTab::M, 'M', ekMarker, AS_COIL_PAGE, false, res::IDS_CONTACT_DESC_M},
    {ContactTab::N, 'N', ekNMarker, AS_COIL_PAGE, true, res::IDS_CONTACT_DESC_M},
    {ContactTab::T, 'T', ekTimer, AS_COIL_PAGE, false, res::IDS_CONTACT_DESC_T},
    {ContactTab::C, 'C', ekCounter, AS_COIL_PAGE, false, res::IDS_CONTACT_DESC_C},
    {ContactTab::R, 'R', ekRtc, AS_COIL_PAGE, false, res::IDS_CONTACT_DESC_R},
    {ContactTab::G, 'G', ekAnalogCompare, AS_COIL_PAGE, false, res::IDS_CONTACT_DESC_G},
    {ContactTab::Edge, 'D', ekEdge, 0, false, res::IDS_CONTACT_DESC_D},
    {ContactTab::Wire, 0, ekLine, 0, false, res::IDS_CONTACT_DESC_WIRE},
    {ContactTab::Blank, 0, ekNone, 0, false, res::IDS_CONTACT_DESC_BLANK},
};

const ContactTabRule& RuleOf(ContactTab tab) {
    return *std::ranges::find(CONTACT_TABS, tab, &ContactTabRule::tab);
}

constexpr uint8_t EDGE_LETTER = 'D';
// The edition that keeps its template's text in the description label.
constexpr const char* PLAIN_DESCRIPTION_EDITION = "HUV";

bool HasPolarity(ContactTab tab) {
    return tab != ContactTab::Wire && tab != ContactTab::Blank;
}

}  // namespace

std::vector<ContactTab> ContactTabs(bool bLimit200) {
    std::vector<ContactTab> tabs;
    for (const ContactTabRule& rule : CONTACT_TABS)
        if (!(rule.bFullSeries && bLimit200))
            tabs.push_back(rule.tab);
    return tabs;
}

std::string ContactTabLabel(ContactTab tab) {
    if (tab == ContactTab::Wire)
        return "'-'";
    if (tab == ContactTab::Blank)
        return "' '";
    return {RuleOf(tab).chLetter};
}

wxString ContactKindLabel(ContactTab tab) {
    const char chLetter = RuleOf(tab).chLetter;
    return wxString(wxUniChar(chLetter ? chLetter : ' '));
}

int ContactNumberCount(ContactTab tab, bool bLimit200) {
    const ContactTabRule& rule = RuleOf(tab);
    return rule.nNumbers == AS_COIL_PAGE ? PageNumberCount(rule.nKind, bLimit200) : rule.nNumbers;
}

wxString ContactRangeLabel(ContactTab tab, bool bLimit200) {
    const int nCount = ContactNumberCount(tab, bLimit200);
    if (nCount == 0)
        return " ";
    // Twelve numbers are spelt out past 09, so that the letters read as numbers.
    if (nCount == 0x0C)
        return "01~09,0A,0B,0C";
    return wxString::Format("01~%.2X", nCount);
}

unsigned ContactDescriptionId(ContactTab tab) {
    return RuleOf(tab).nDescription;
}

bool EditionShowsKindDescription(const wxString& strBrandCode) {
    return strBrandCode != PLAIN_DESCRIPTION_EDITION;
}

ContactFields ContactFieldsFromCell(const ProgramLine::Contact& cell, bool bLimit200, bool bShiftDown) {
    const int chUpper = std::toupper(cell.m_byLetter);
    ContactFields fields;
    if (cell.m_byLetter == LINK_WIRE) {
        fields.tab = ContactTab::Wire;
    } else {
        const std::vector<ContactTab> tabs = ContactTabs(bLimit200);
        const auto* pRule = std::ranges::find_if(CONTACT_TABS, [&](const ContactTabRule& rule) {
            return rule.chLetter != 0 && rule.chLetter == chUpper && std::ranges::count(tabs, rule.tab) > 0;
        });
        if (pRule != std::end(CONTACT_TABS))
            fields.tab = pRule->tab;
    }
    if (const int nCount = ContactNumberCount(fields.tab, bLimit200); nCount > 0) {
        // A number the tab does not list (damaged digits) opens on 01, so OK never writes a number
        // outside the element's range.
        const int nNumber = HexNumberValue(char(cell.m_szNumber[0]), char(cell.m_szNumber[1]));
        fields.nEntry = nNumber >= 1 && nNumber <= nCount ? nNumber - 1 : 0;
    }
    const bool bLetter = std::isalpha(cell.m_byLetter) != 0;
    fields.bPolarityEnabled = bLetter;
    fields.bNormallyOpen = !bLetter || std::isupper(cell.m_byLetter);
    if (bShiftDown)
        fields.bNormallyOpen = false;
    return fields;
}

ContactFields ContactFieldsOfTab(ContactTab tab) {
    ContactFields fields;
    fields.tab = tab;
    fields.nEntry = ContactNumberCount(tab, false) > 0 ? 0 : -1;
    fields.bNormallyOpen = true;
    fields.bPolarityEnabled = HasPolarity(tab);
    return fields;
}

ProgramLine::Contact ContactCellFromFields(const ContactFields& fields) {
    switch (fields.tab) {
        case ContactTab::Wire:
            return {LINK_WIRE, {LINK_WIRE, LINK_WIRE}, LINK_WIRE};
        case ContactTab::Blank:
            return {' ', {' ', ' '}, 0};
        case ContactTab::Edge:
            return {uint8_t(fields.bNormallyOpen ? EDGE_LETTER : std::tolower(EDGE_LETTER)),
                    {LINK_WIRE, LINK_WIRE},
                    LINK_WIRE};
        default:
            break;
    }
    const char chLetter = RuleOf(fields.tab).chLetter;
    const int nNumber = std::max(fields.nEntry, 0) + 1;
    return {uint8_t(fields.bNormallyOpen ? chLetter : std::tolower(chLetter)),
            {uint8_t(HexDigit(uint8_t(nNumber >> 4))), uint8_t(HexDigit(uint8_t(nNumber & 0x0F)))},
            LINK_WIRE};
}
