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
#include "support/test_env.h"
#include "support/view_fixture.h"

class LadderViewTest : public CViewTest {
protected:
    // A line with no element and no link, as a new program has it.
    void BlankLine(int nLine) {
        std::memset(View().m_lines + 16 * nLine, ' ', 16);
        for (int i : {3, 7, 11})
            View().m_lines[16 * nLine + i] = 0;
        std::memset(View().m_links + 16 * nLine, 0, 16);
    }
    // Contact k of a line: "I01" (letter, two hex digits), "-" a wire, "D" an edge contact.
    void Contact(int nLine, int k, const char* pszCell) {
        uint8_t* p = View().m_lines + 16 * nLine + 4 * k;
        std::memset(p, ' ', 3);
        std::memcpy(p, pszCell, std::min<size_t>(std::strlen(pszCell), 3));
    }
    // The coil of a line: its prefix byte (7 plain, 0xE2 set, 0xE3 reset, 'P', or the first letter of
    // a block pair) and "Q01" (letter and digits) or "-".
    void Coil(int nLine, uint8_t byPrefix, const char* pszCell) {
        uint8_t* p = View().m_lines + 16 * nLine + 12;
        p[0] = byPrefix;
        std::memset(p + 1, ' ', 3);
        std::memcpy(p + 1, pszCell, std::min<size_t>(std::strlen(pszCell), 3));
    }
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
