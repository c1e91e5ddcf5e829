// Program model: what the contact dialog decides without its window. Its tabs (the contact elements,
// the edge contact, the wire and the blank cell), the numbers and range label of each tab, the state of
// its fields for a contact cell, and the cell its OK writes.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/program_store.h"

// The tabs of the contact dialog, in their order. N is offered on 300-line programs only.
enum class ContactTab : uint8_t { I, X, Z, Q, Y, M, N, T, C, R, G, Edge, Wire, Blank };

// The tabs of a program of series bLimit200, in their order.
std::vector<ContactTab> ContactTabs(bool bLimit200);

// The tab's label: the element's letter ("I", "D"), "'-'" for the wire and "' '" for the blank cell.
std::string ContactTabLabel(ContactTab tab);

// The kind label of a tab: the element's letter, or a space for the wire and the blank cell.
wxString ContactKindLabel(ContactTab tab);

// How many numbers a tab lists (entry i is number i + 1, "%.2X"); 0 for the edge contact, the wire and
// the blank cell, which have no number.
int ContactNumberCount(ContactTab tab, bool bLimit200);

// The range label of a tab ("01~09,0A,0B,0C", "01~3F"), or a space for a tab without numbers.
wxString ContactRangeLabel(ContactTab tab, bool bLimit200);

// The string id of a tab's description.
unsigned ContactDescriptionId(ContactTab tab);

// Whether an edition shows the tabs' descriptions: every edition but one keeps the template's text.
bool EditionShowsKindDescription(const wxString& strBrandCode);

// The dialog's fields: the tab chosen, the number list's entry, and the normally-open and inverted
// boxes (one checked at a time).
struct ContactFields {
    ContactTab tab = ContactTab::Blank;
    int nEntry = -1;                // the number list's entry, -1 for a tab without numbers
    bool bNormallyOpen = true;      // the normally-open box is checked, the inverted box clear
    bool bPolarityEnabled = false;  // both boxes may be changed
};

// The fields the dialog opens with on cell: the tab of its letter (either case; a letter without a tab
// opens on the blank tab), its number (the first entry when the tab does not list it), upper case
// normally open and lower case inverted. bShiftDown (Shift held on the key that opened the dialog)
// starts the contact inverted.
ContactFields ContactFieldsFromCell(const ProgramLine::Contact& cell, bool bLimit200, bool bShiftDown);

// The fields after the user chose tab: number 01, normally open.
ContactFields ContactFieldsOfTab(ContactTab tab);

// The cell the dialog's OK writes for fields: the letter (lower case when inverted) with the number
// and a wire link; 'D' or 'd' with three wires; four wires; or three spaces and a 0 link byte.
ProgramLine::Contact ContactCellFromFields(const ContactFields& fields);
