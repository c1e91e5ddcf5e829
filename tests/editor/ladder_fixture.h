// Test support of the ladder editor tests: a view with a program built cell by cell from the byte
// layout of a program line, so each test reads as the ladder it draws.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/rh5ladder_view.h"
#include "model/elem_note.h"
#include "platform/ui/res_library.h"
#include "support/ladder_cells.h"
#include "support/test_env.h"
#include "support/view_fixture.h"

class LadderViewTest : public CViewTest {
protected:
    // The cells of a line, as tests/support/ladder_cells.h builds them.
    void BlankLine(int nLine) { ::BlankLine(View(), nLine); }
    void Contact(int nLine, int k, const char* pszCell) { ::Contact(View(), nLine, k, pszCell); }
    void Coil(int nLine, uint8_t byPrefix, const char* pszCell) { ::Coil(View(), nLine, byPrefix, pszCell); }
    // A vertical link at link position k of a line, reaching up to the line above.
    void VLink(int nLine, int k) { View().m_links[16 * nLine + 2 + 4 * k] = LINK_DOWN; }
    // Display rows from the top: 'P' a program line, 'C' a comment row; the page keeps every
    // program line of the limit after them.
    void Rows(const std::string& strLayout) {
        std::memset(View().m_rowFlags, 0, sizeof View().m_rowFlags);
        int nComments = 0;
        for (size_t r = 0; r < strLayout.size(); ++r) {
            View().m_rowFlags[r] = strLayout[r] == 'C' ? 1 : 0;
            nComments += strLayout[r] == 'C';
        }
        View().m_nRows = g_nLineLimit + nComments;
    }
    void RowComment(int nRow, int nLine, const char* pszText) {
        std::strncpy(reinterpret_cast<char*>(View().m_rowComments[nRow][nLine]), pszText,
                     PROG_COMMENT_BYTES - 1);
    }
    // An element comment under its name ("I03", "PI02", "T1A").
    void Note(const std::string& strName, const std::string& strText) {
        CElemNote& notes = *View().m_pElemNote;
        const int nKind = CElemNote::ElemKindFromLetters(strName[0], strName[1]);
        CElemNoteMap* pTable = notes.FindTable(nKind);
        if (!pTable)
            pTable = notes.AddTable(nKind);
        pTable->SetNote(int(std::stoul(strName.substr(strName.size() - 2), nullptr, 16)) - 1, strText);
    }
};
