// Tests of the help book in the program directory: the packed book opens in the help viewer's
// data, and every element topic that the editor asks for (page#anchor) is listed in the book's
// contents and index and is an anchor of its page as wxHtml parses it.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpdata.h>
#include <wx/html/winpars.h>
#include <wx/sstream.h>

#include <memory>

#include "support/test_env.h"

namespace {

struct HelpTopicCase {
    const char* pszPage;
    const char* pszAnchor;
};

constexpr HelpTopicCase HELP_TOPIC_CASES[] = {
    {"LadderToolsBar.htm", "I"},    {"LadderToolsBar.htm", "X"},  {"LadderToolsBar.htm", "Z"},
    {"LadderToolsBar.htm", "Q"},    {"LadderToolsBar.htm", "Y"},  {"LadderToolsBar.htm", "M"},
    {"LadderToolsBar.htm", "N"},    {"LadderToolsBar.htm", "D"},  {"FunctionBlock.htm", "T"},
    {"FunctionBlock.htm", "C"},     {"FunctionBlock.htm", "R"},   {"FunctionBlock.htm", "G"},
    {"FunctionBlock.htm", "HMI"},   {"FunctionBlock.htm", "PWM"}, {"FunctionBlock.htm", "link"},
    {"FunctionBlock.htm", "shift"}, {"FunctionBlock.htm", "AS"},  {"FunctionBlock.htm", "MD"},
    {"FunctionBlock.htm", "PID"},   {"FunctionBlock.htm", "MX"},  {"FunctionBlock.htm", "AR"},
    {"FunctionBlock.htm", "DR"},    {"FunctionBlock.htm", "MU"},
};

bool ListsTopic(const wxHtmlHelpDataItems& items, const wxString& strTopic) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].page == strTopic)
            return true;
    return false;
}

// The cells of a page read as HTML whatever MIME type the system gives its file name.
std::unique_ptr<wxHtmlContainerCell> ParsePage(const wxString& strUrl, wxDC& dc) {
    wxFileSystem fs;
    std::unique_ptr<wxFSFile> pFile(fs.OpenFile(strUrl));
    if (!pFile)
        return nullptr;
    wxStringOutputStream source;
    pFile->GetStream()->Read(source);
    wxHtmlWinParser parser;
    parser.SetDC(&dc);
    return std::unique_ptr<wxHtmlContainerCell>(
        static_cast<wxHtmlContainerCell*>(parser.Parse(source.GetString())));
}

class HelpBookTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Books packed as archives are read through the archive file system handler.
        if (!wxFileSystem::HasHandlerForPath("file:book.htb#zip:index.htm"))
            wxFileSystem::AddHandler(new wxArchiveFSHandler);
    }
    void SetUp() override { ASSERT_TRUE(m_data.AddBook(TestProgramDir() + "/LadderEditor.htb")); }

    wxHtmlHelpData m_data;
};

}  // namespace

TEST_F(HelpBookTest, OpensWithTitleAndStartPage) {
    ASSERT_EQ(m_data.GetBookRecArray().size(), 1u);
    const wxHtmlBookRecord& book = m_data.GetBookRecArray()[0];
    EXPECT_FALSE(book.GetTitle().empty());
    EXPECT_EQ(book.GetStart(), "index.htm");
    EXPECT_FALSE(m_data.FindPageByName("index.htm").empty());
}

TEST_F(HelpBookTest, EveryElementTopicIsInContentsIndexAndPage) {
    wxBitmap bmp(16, 16);
    wxMemoryDC dc(bmp);
    wxString strParsedPage;
    std::unique_ptr<wxHtmlContainerCell> pCells;
    for (const HelpTopicCase& c : HELP_TOPIC_CASES) {
        const wxString strTopic = wxString(c.pszPage) + "#" + c.pszAnchor;
        SCOPED_TRACE(strTopic.ToStdString());
        EXPECT_TRUE(ListsTopic(m_data.GetContentsArray(), strTopic));
        EXPECT_TRUE(ListsTopic(m_data.GetIndexArray(), strTopic));

        if (strParsedPage != c.pszPage) {
            const wxString strUrl = m_data.FindPageByName(c.pszPage);
            ASSERT_FALSE(strUrl.empty());
            pCells = ParsePage(strUrl, dc);
            ASSERT_NE(pCells, nullptr);
            strParsedPage = c.pszPage;
        }
        const wxString strAnchor = c.pszAnchor;
        EXPECT_NE(pCells->Find(wxHTML_COND_ISANCHOR, &strAnchor), nullptr);
    }
}
