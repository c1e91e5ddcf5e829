// Comments, data registers and text screens: what the element comment table lists, with no window
// behind it: the kinds it offers for a model, the rows of a kind, which rows the program uses, the live
// state of a row, and how the typed comments go into the comment store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/elem_note.h"
#include "model/run_state.h"

// The longest comment the table's editor lets a user type; longer stored ones are shown whole.
constexpr int COMMENT_TYPED_MAX = 12;

// One entry of the table's kind list.
struct CommentKindItem {
    const char* pszName;
    int nKind;  // a NoteKind
};

// The kind list for a program whose model has P blocks (bHasP) and link blocks (bHasL); H is offered
// when bHasH. The first eleven items are always the kinds I .. G (NoteKind 1..11) in that order.
std::vector<CommentKindItem> CommentTableKinds(bool bHasH, bool bHasP, bool bHasL);

// The rows of a kind (its element count) and the name of row nRow ("I01", "DRF0").
int CommentRowCount(int nKind);
std::string CommentRowName(int nKind, int nRow);

// Which rows of a kind the program's 300 lines (pLines, 16 bytes a line) use: contacts at bytes 0, 4
// and 8 (letter, two hex digits), the coil at bytes 12..15 (prefix, letter, two hex digits). Inverted
// contacts (lower-case letters) count only when bInvertedContacts is set. Each set row of the result
// stays set; rows that are not used are left as they are, so a refresh only ever adds marks.
void MarkUsedRows(const uint8_t* pLines, int nKind, bool bInvertedContacts, std::vector<bool>& used);

// Whether the kind has a live on/off state per element (I .. L), and the state of row nRow: nonzero
// when on. Kinds without live states give 0.
bool CommentKindHasLiveState(int nKind);
int LiveRowState(const ElemState& state, int nKind, int nRow);

// Writes the table's comment texts (row r the element number r + 1) into the store's table of the
// kind, adding the table when there is none: each text without leading and trailing blanks, an
// empty one removing the element's comment. Returns true when the store changed.
bool StoreCommentRows(CElemNote& store, int nKind, const std::vector<std::string>& texts);
