// Tests of the model catalogue: reading the description and type files, the document's copy of the
// catalogue, the editions' model codes, the device model check and the catalogue shipped in data/.
#include "core/model_catalogue.h"

#include <gtest/gtest.h>
#include <wx/testing.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/message_dlg.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "platform/ui/res_library.h"
#include "res/string_ids.h"
#include "support/catalogue_keys.h"
#include "support/test_env.h"

namespace {

// A whole type-file record: every count 1 unless overrides names it.
std::string TypeRecord(const std::string& strName,
                       const std::vector<std::pair<std::string, std::string>>& overrides = {},
                       const char* pszLineEnd = "\n") {
    // The name line comes first, and every field, the last one too, ends with pszLineEnd, so
    // records can simply be strung together into a type file.
    std::string strRecord = "Mode=" + strName + pszLineEnd;
    // The fields follow the order of TYPE_KEYS because the reader takes them in a fixed order; the
    // "field out of order" case below shows a record being refused for breaking it.
    for (const std::string& strKey : TYPE_KEYS) {
        // An override whose name matches no key has no effect, so a misspelt key leaves the count
        // at 1. If a key is given twice, the last value wins.
        std::string strValue = "1";
        for (const auto& [strWhich, strGiven] : overrides)
            if (strWhich == strKey)
                strValue = strGiven;
        strRecord += strKey + "=" + strValue + pszLineEnd;
    }
    return strRecord;
}

// A description file: the count line, then each model's lines padded to the 11 lines of a model.
std::string DescriptionFile(const std::string& strCountLine,
                            const std::vector<std::vector<std::string>>& models) {
    // The count line is taken as given and not worked out from models, so a test can make the two
    // disagree or damage the line.
    std::string strFile = strCountLine + "\n";
    // Lines a model doesn't have are written empty, and lines beyond CATALOGUE_TEXT_LINES are
    // dropped. The next model therefore starts at its proper place whatever the length of the
    // list.
    for (const auto& lines : models)
        for (int i = 0; i < CATALOGUE_TEXT_LINES; ++i)
            strFile += (size_t(i) < lines.size() ? lines[size_t(i)] : "") + "\n";
    return strFile;
}

// The description a model of the given lines gets: its lines joined with their line ends.
wxString JoinedText(const std::vector<std::string>& lines) {
    wxString str;
    // Missing lines still add their line end: one given line yields that text followed by 11 line
    // ends in a model of 11 lines.
    for (int i = 0; i < CATALOGUE_TEXT_LINES; ++i)
        str += wxString(size_t(i) < lines.size() ? lines[size_t(i)] : "") + "\n";
    return str;
}

// Binary mode keeps "\n" and "\r\n" as the test wrote them on every platform. The stream is a
// temporary, so the file is flushed and closed when the statement ends, before a reader opens it.
void WriteFile(const std::string& strPath, const std::string& strText) {
    std::ofstream(strPath, std::ios::binary) << strText;
}

// A folder holding a catalogue under the edition's file names; nullptr leaves a file out.
struct CatalogueFolder {
    CScratchDir dir;
    wxString Dir() const { return dir.Path().string(); }
    // An empty string still creates an empty file; only nullptr leaves it out. The description
    // file is shared by both series, while each series has a type file of its own.
    void Write(const char* pszDescriptions, const char* pszTypes, const char* pszTypes200 = nullptr) {
        if (pszDescriptions)
            WriteFile(CatalogueDescriptionPath(Dir()).ToStdString(), pszDescriptions);
        if (pszTypes)
            WriteFile(CatalogueTypePath(Dir(), MODEL_SERIES_300).ToStdString(), pszTypes);
        if (pszTypes200)
            WriteFile(CatalogueTypePath(Dir(), MODEL_SERIES_200).ToStdString(), pszTypes200);
    }
};

// Keeps the catalogue's order, so comparing the result with a list checks the number of models,
// their names and their sequence at once.
std::vector<std::string> Names(const ModelCatalogue& catalogue) {
    std::vector<std::string> names;
    for (const CModelInfo& model : catalogue.m_models)
        names.push_back(model.m_strName.ToStdString());
    return names;
}

// The editions' model lists, index by index, as the editions define them.
struct EditionList {
    const char* pszBrand;
    // The position in the list is the model index, so reordering entries changes what the tests
    // expect: in the VASK list index 11 is 0x10 and index 30 is 0x70.
    std::vector<int> codes;
};
const std::vector<EditionList>& EditionLists() {
    // Built once and kept for the whole run, which is what lets VaskCodes hand out a reference
    // into it.
    static const std::vector<EditionList> lists = {
        {"UZA", {0x08, 0x00, 0x40, 0x04, 0x0A, 0x02, 0x06, 0x18, 0x10, 0x50, 0x14,
                 0x1A, 0x12, 0x16, 0x30, 0x34, 0x42, 0x52, 0x70, 0x48, 0x58}},
        {"RUBA", {0x08, 0x00, 0x04, 0x0A, 0x02, 0x06, 0x0B, 0x03, 0x07, 0x18, 0x10,
                  0x50, 0x14, 0x1A, 0x12, 0x16, 0x1B, 0x13, 0x17, 0x30, 0x34}},
        {"YOR", {0x08, 0x00, 0x04, 0x18, 0x10, 0x14, 0x48, 0x58}},
        {"VASK",
         {0x08, 0x00, 0x40, 0x04, 0x0A, 0x02, 0x06, 0x0B, 0x03, 0x07, 0x18, 0x10, 0x50, 0x14, 0x1A, 0x12,
          0x16, 0x1B, 0x13, 0x17, 0x30, 0x34, 0x42, 0x43, 0x52, 0x53, 0x48, 0x4A, 0x58, 0x5A, 0x70}},
        {"HUV",
         {0x08, 0x00, 0x40, 0x04, 0x0A, 0x02, 0x06, 0x0B, 0x03, 0x07, 0x18, 0x10, 0x50, 0x14, 0x1A, 0x12,
          0x16, 0x1B, 0x13, 0x17, 0x30, 0x34, 0x42, 0x43, 0x52, 0x53, 0x48, 0x4A, 0x58, 0x5A, 0x70}},
        {"BENRIK", {0x08, 0x00, 0x04, 0x18, 0x10, 0x14, 0x48, 0x58}},
        {"VQ", {0x08, 0x00, 0x04, 0x18, 0x10, 0x14, 0x30, 0x34}},
        {"Moltray", {0x08, 0x0A, 0x0B, 0x00, 0x02, 0x03, 0x04, 0x06, 0x07, 0x40, 0x18, 0x1A,
                     0x1B, 0x10, 0x12, 0x13, 0x14, 0x16, 0x17, 0x30, 0x34, 0x70, 0x48}},
    };
    return lists;
}

// The default edition's list, which the shipped catalogue follows.
const std::vector<int>& VaskCodes() {
    for (const EditionList& edition : EditionLists())
        if (std::string(edition.pszBrand) == "VASK")
            return edition.codes;
    // The function returns a reference, so with no list to refer to it has to throw.
    throw std::logic_error("no VASK list");
}

// Loads the resource library before each test and stops the test if that fails or the library
// belongs to another edition. The brand check has to follow the load because the brand is itself a
// resource string, and the indexes and codes expected below hold for the VASK list.
class ModelCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CResLibrary::Get().Load(TestProgramDir() + "/" + CResLibrary::RES_ARCHIVE_NAME));
        ASSERT_EQ(LoadResString(res::IDS_BRAND_CODE), "VASK");
    }
};

// Follows two valid records from the files into the document. Values differing from the default 1
// show that each count lands in its own field, and m_nTimers, which no override names, shows that
// the default arrives too.
TEST_F(ModelCatalogueTest, GoodCatalogueReachesTheDocument) {
    CatalogueFolder folder;
    const std::vector<std::string> first = {"Model ALPHA", "Inputs: 8"};
    const std::vector<std::string> second = {"Model BETA"};
    // The second record uses other white space between its fields, which the format allows.
    const std::string strTypes = TypeRecord("ALPHA", {{"Input", "8"}, {"DR", "240"}, {"Z", "0"}}) +
                                 TypeRecord("BETA", {{"Analog input", "4"}, {"N Marker", "0"}}, "\r\n  ");
    folder.Write(DescriptionFile("Total=2", {first, second}).c_str(), strTypes.c_str());

    CRH5LADDERDoc doc;
    doc.LoadModelCatalogue(folder.Dir());
    // Fatal checks, since the lines below index both arrays.
    ASSERT_EQ(doc.m_nModels, 2);
    ASSERT_EQ(doc.m_strModelTexts.size(), 2u);
    EXPECT_EQ(doc.m_strModelTexts[0], JoinedText(first));
    EXPECT_EQ(doc.m_strModelTexts[1], JoinedText(second));
    const CModelInfo& alpha = doc.m_pModels[0];
    EXPECT_EQ(alpha.m_strName, "ALPHA");
    EXPECT_EQ(alpha.m_nInputs, 8);
    EXPECT_EQ(alpha.m_nDR, 240);
    // Zero is a valid count and doesn't end the catalogue, unlike the negative counts in the next
    // test.
    EXPECT_EQ(alpha.m_nZ, 0);
    EXPECT_EQ(alpha.m_nTimers, 1);
    const CModelInfo& beta = doc.m_pModels[1];
    EXPECT_EQ(beta.m_strName, "BETA");
    EXPECT_EQ(beta.m_nAnalogInputs, 4);
    EXPECT_EQ(beta.m_nNMarkers, 0);
    // The list index is the zero-based place in the type file, so the second record has 1.
    EXPECT_EQ(beta.m_nListIndex, 1);
    // With two models the valid indexes are 0 and 1; the count itself and negative numbers give a
    // null pointer.
    EXPECT_EQ(doc.CatalogueModel(2), nullptr);
    EXPECT_EQ(doc.CatalogueModel(-1), nullptr);
    // The program's model stays the empty record until a model is chosen.
    ASSERT_NE(doc.m_pModelInfo, nullptr);
    EXPECT_TRUE(doc.m_pModelInfo->m_strName.empty());
}

// Damage is not treated as a failure to read: the call still returns true, and the catalogue keeps
// the valid models that stand before the first bad record.
TEST_F(ModelCatalogueTest, DamagedFilesYieldOnlyTheWholeValidModels) {
    const std::string strThree = TypeRecord("A") + TypeRecord("B") + TypeRecord("C");
    const auto two = std::vector<std::vector<std::string>>{{"a"}, {"b"}};
    const auto three = std::vector<std::vector<std::string>>{{"a"}, {"b"}, {"c"}};
    struct Case {
        const char* pszWhat;
        std::string strDescriptions;
        std::string strTypes;
        // The models expected to survive; an empty list means that nothing could be used.
        std::vector<std::string> names;
    };
    // Reading ends at the first bad record, so later good ones are lost as well: Input=13 in B
    // leaves only A, although C is sound. In the last case substr(7) drops "Mode=C\n" from the
    // third record, which puts an extra Output line between the name B and the regular fields.
    const Case cases[] = {
        {"the count limits the type records", DescriptionFile("Total=2", two), strThree, {"A", "B"}},
        {"a short type file gives the models it holds",
         DescriptionFile("Total=3", three),
         TypeRecord("A") + TypeRecord("B"),
         {"A", "B"}},
        {"a record cut short is no model",
         DescriptionFile("Total=2", two),
         TypeRecord("A") + TypeRecord("B").substr(0, 60),
         {"A"}},
        {"fewer descriptions than the count still pair with the types",
         DescriptionFile("Total=3", two),
         strThree,
         {"A", "B", "C"}},
        {"a first line that is not the count", DescriptionFile("Count=2", two), strThree, {}},
        {"a count with trailing junk", DescriptionFile("Total=2x", two), strThree, {}},
        {"a negative count", DescriptionFile("Total=-1", two), strThree, {}},
        {"a huge count", DescriptionFile("Total=2000000000", two), strThree, {}},
        {"a count above the catalogue's bound", DescriptionFile("Total=65", two), strThree, {}},
        {"a count above its element range ends the catalogue",
         DescriptionFile("Total=3", three),
         TypeRecord("A") + TypeRecord("B", {{"Input", "13"}}) + TypeRecord("C"),
         {"A"}},
        {"a negative count ends the catalogue",
         DescriptionFile("Total=3", three),
         TypeRecord("A") + TypeRecord("B") + TypeRecord("C", {{"PWM", "-1"}}),
         {"A", "B"}},
        {"a number too long for an int",
         DescriptionFile("Total=2", two),
         TypeRecord("A", {{"DR", "99999999999999999999"}}) + TypeRecord("B"),
         {}},
        {"a field out of order",
         DescriptionFile("Total=2", two),
         TypeRecord("A") + "Mode=B\nOutput=1\n" + TypeRecord("C").substr(7),
         {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // A new folder and catalogue for each case, so nothing from the case before can pass for a
        // result of this one.
        CatalogueFolder folder;
        folder.Write(c.strDescriptions.c_str(), c.strTypes.c_str());
        ModelCatalogue catalogue;
        CMessageDlg dlgMessage;
        EXPECT_TRUE(ReadModelCatalogue(folder.Dir(), MODEL_SERIES_300, catalogue, dlgMessage));
        EXPECT_EQ(Names(catalogue), c.names);
        // The texts are matched to the models that were read, in both directions: three
        // descriptions with two type records give two texts, and two descriptions with three type
        // records give three.
        EXPECT_EQ(catalogue.m_texts.size(), c.names.size());
    }
}

// A model's text is found by counting lines, so one line too many or too few would shift every
// model after it. The cases check that cutting, carriage returns and a short file don't upset the
// count.
TEST_F(ModelCatalogueTest, DescriptionLinesKeepTheirPlaces) {
    // Nine characters over the limit of 41; they must vanish and not turn up as the start of the
    // next line.
    const std::string strLong(50, 'a');
    struct Case {
        const char* pszWhat;
        std::string strFile;
        wxString strFirstText;
        wxString strSecondText;
    };
    // An empty line and a missing one differ: an empty line gives "\n", a line past the end of the
    // file gives a single space without a line end. In the second case "one" and ten empty lines
    // fill the first model's 11 lines, so the second gets "two\n" and ten spaces. In the third the
    // second model has no lines at all and gets 11 spaces.
    const Case cases[] = {
        {"a long line is cut to 41 characters and the next line follows in step",
         DescriptionFile("Total=2", {{strLong, "second"}, {"next"}}),
         JoinedText({strLong.substr(0, 41), "second"}), JoinedText({"next"})},
        {"carriage returns before the line ends are not text",
         "Total=2\r\n" + std::string("one\r\n") + std::string(10, '\n') + "two\r\n", JoinedText({"one"}),
         wxString("two\n") + wxString(' ', 10)},
        {"lines missing at the end of the file are blanks", "Total=2\nonly\n",
         JoinedText({"only"}).Left(5) + wxString(' ', 10), wxString(' ', 11)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const std::vector<wxString> texts = ParseModelDescriptions(wxString::FromUTF8(c.strFile));
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0], c.strFirstText);
        EXPECT_EQ(texts[1], c.strSecondText);
    }
}

// One missing file is enough to empty the catalogue, whichever of the two it is. The second half
// checks that code looking up models copes with that, since the model codes come from the
// edition's list and not from the catalogue.
TEST_F(ModelCatalogueTest, MissingFileShowsMessageAndLeavesCatalogueEmpty) {
    const std::string strDescriptions = DescriptionFile("Total=1", {{"a"}});
    const std::string strTypes = TypeRecord("A");
    struct Case {
        const char* pszWhat;
        const char* pszDescriptions;
        const char* pszTypes;
    };
    for (const Case& c : {Case{"no description file", nullptr, strTypes.c_str()},
                          Case{"no type file", strDescriptions.c_str(), nullptr}}) {
        SCOPED_TRACE(c.pszWhat);
        CatalogueFolder folder;
        folder.Write(c.pszDescriptions, c.pszTypes);
        auto pView = std::make_unique<CRH5LADDERView>();
        auto* pDoc = new CRH5LADDERDoc;  // goes with its view
        pView->SetDocument(pDoc);
        ASSERT_GT(pDoc->m_nModels, 0);  // the shipped catalogue, replaced below

        // The dialog is modal, so it has to be answered by the test hook; the hook presses OK and
        // fails the test if no dialog appears.
        wxTEST_DIALOG(pDoc->LoadModelCatalogue(folder.Dir()), wxExpectAny(wxID_OK).Describe("message 61502"));
        EXPECT_EQ(pDoc->m_dlgMessage.m_strText, LoadResString(res::IDS_FILE_MISSING));
        EXPECT_EQ(pDoc->m_nModels, 0);
        EXPECT_TRUE(pDoc->m_strModelTexts.empty());
        EXPECT_EQ(pDoc->CatalogueModel(0), nullptr);

        // Nothing that looks a model up may fail on the empty catalogue.
        pDoc->m_nModelCode = 0x10;
        EXPECT_EQ(pView->CheckDeviceModel(0x10, 0), CRH5LADDERView::DEVICE_MODEL_FITS);
        // 0x10 stands at index 11 of the VASK list, so the index is found even though the
        // catalogue holds no models.
        EXPECT_EQ(pDoc->m_nModelIndex, 11);
        EXPECT_EQ(pDoc->m_nModelCode, 0x10);
        ASSERT_NE(pDoc->m_pModelInfo, nullptr);
        EXPECT_TRUE(pDoc->m_pModelInfo->m_strName.empty());
        // Index 5 of the VASK list is 0x02; the second argument is the station number.
        pView->SetDeviceModel(5, 3);
        EXPECT_EQ(pDoc->m_nModelCode, 0x02);
        EXPECT_TRUE(pDoc->IsModified()) << "the model taken from the relay is a change";
        pDoc->Modify(false);  // nobody is there to answer the question to save it
    }
}

// Checks every entry of every list, then the index just past the end and -1. Both give 0, which is
// also a real code (index 1 of the VASK list), so a caller can't recognise a bad index from the
// result alone.
TEST_F(ModelCatalogueTest, EveryEditionMapsIndexesToItsModelCodes) {
    for (const EditionList& edition : EditionLists()) {
        SCOPED_TRACE(edition.pszBrand);
        for (size_t i = 0; i < edition.codes.size(); ++i)
            EXPECT_EQ(EditionModelCode(edition.pszBrand, int(i)), edition.codes[i]) << "index " << i;
        EXPECT_EQ(EditionModelCode(edition.pszBrand, int(edition.codes.size())), 0) << "beyond the list";
        EXPECT_EQ(EditionModelCode(edition.pszBrand, -1), 0);
    }
    // Brands must match exactly, including case. Index 0 is used because every list above starts
    // with 0x08, so a brand matched by mistake would show up as a value other than 0.
    for (const char* pszBrand : {"FEH", "vask", ""})
        EXPECT_EQ(EditionModelCode(pszBrand, 0), 0) << "brand '" << pszBrand << "'";
    // The view asks for the edition of the resource library.
    EXPECT_EQ(CRH5LADDERView::ModelCodeFromIndex(30), 0x70);
    // The VASK list has 31 codes, so 31 is the first index beyond it.
    EXPECT_EQ(CRH5LADDERView::ModelCodeFromIndex(31), 0);
}

// Adds a view with a document attached to it, holding the shipped catalogue. The view owns the
// document; m_pDoc is only a way to reach it and must not be deleted here.
class DeviceModelTest : public ModelCatalogueTest {
protected:
    void SetUp() override {
        // The base part has to run first, because it loads the resource library.
        ModelCatalogueTest::SetUp();
        m_pView = std::make_unique<CRH5LADDERView>();
        m_pDoc = new CRH5LADDERDoc;
        m_pView->SetDocument(m_pDoc);
        // One catalogue model per edition code, so that an index into the code list can also be
        // used as an index into m_pModels.
        ASSERT_EQ(size_t(m_pDoc->m_nModels), VaskCodes().size());
    }
    // A model taken from the relay marks the program changed; nobody is there to answer the
    // question to save it when the view goes.
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the document still exists. The
        // pointer is null if SetUp stopped before creating it.
        if (m_pDoc)
            m_pDoc->Modify(false);
    }
    std::unique_ptr<CRH5LADDERView> m_pView;
    CRH5LADDERDoc* m_pDoc = nullptr;
};

// The check does two separate things: it looks up the device code's index in the edition's list,
// and it compares the capability bits of device and program. The index is updated on a misfit too,
// and a code not in the list can still fit, as 0x24 does.
TEST_F(DeviceModelTest, DeviceCodeFindsItsModelAndTellsWhetherItFits) {
    struct Case {
        int nDeviceCode;
        int nProgramCode;
        int nIndexBefore;
        int nIndex;  // m_nDeviceModelIndex afterwards
        int nResult;
    };
    constexpr int FITS = CRH5LADDERView::DEVICE_MODEL_FITS, MISFIT = CRH5LADDERView::DEVICE_MODEL_MISFIT;
    // For 0x04, 0x10 and 0x20 the device must have what the program's code has, so device 0x04
    // fails program 0x24 for want of 0x20. Bit 0x08 works the other way round, as it means no
    // analog inputs: device 0x08 fails program 0x00, while device 0x00 fits program 0x08.
    const Case cases[] = {
        {0x08, 0x08, 5, 0, FITS},                               // the first model
        {0x00, 0x00, 5, 1, FITS},   {0x70, 0x70, 5, 30, FITS},  // the last model
        {0x19, 0x08, 5, 5, MISFIT},  // a code the edition lacks keeps the index; the device adds 0x01
        {0x24, 0x04, 0, 0, FITS},    // the device's link blocks are not needed
        {0x04, 0x24, 0, 3, MISFIT},  // the program's link blocks are missing
        {0x00, 0x04, 0, 1, MISFIT},  // no P blocks on the device
        {0x00, 0x10, 0, 1, MISFIT},  // no large panel on the device
        {0x08, 0x00, 0, 0, MISFIT},  // the device has no analog inputs
        {0x00, 0x08, 0, 1, FITS},   {0x03, 0x02, 0, 8, MISFIT},  // bit 0x01 on the device only
        {0x02, 0x00, 0, 5, FITS},                                // the display bit is not compared
        {0x00, 0x02, 0, 1, FITS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "device 0x" << std::hex << c.nDeviceCode << " program 0x" << c.nProgramCode);
        m_pDoc->m_nModelCode = c.nProgramCode;
        // 7 is not the expected index of any case, so a document that wrongly took over the
        // device's model would be noticed.
        m_pDoc->m_nModelIndex = 7;
        // Set again in each round, because the round before may have changed it and an unlisted
        // code must leave exactly this value.
        m_pView->m_nDeviceModelIndex = c.nIndexBefore;
        EXPECT_EQ(m_pView->CheckDeviceModel(c.nDeviceCode, 1), c.nResult);
        EXPECT_EQ(m_pView->m_nDeviceModelIndex, c.nIndex);
        // With the flag set the document keeps its model.
        EXPECT_EQ(m_pDoc->m_nModelCode, c.nProgramCode);
        EXPECT_EQ(m_pDoc->m_nModelIndex, 7);
    }
}

// With the flag 0 the document takes over the device's model even when the result is a misfit.
TEST_F(DeviceModelTest, DocumentAdoptsTheDeviceModel) {
    m_pDoc->m_nModelCode = 0x24;
    // The result refers to the program's former code: 0x16 lacks the 0x20 of 0x24. Comparing after
    // the takeover would set 0x16 against itself and always fit.
    EXPECT_EQ(m_pView->CheckDeviceModel(0x16, 0), CRH5LADDERView::DEVICE_MODEL_MISFIT);
    EXPECT_EQ(m_pDoc->m_nModelIndex, 16);
    EXPECT_EQ(m_pDoc->m_nModelCode, 0x16);
    const CModelInfo& model = m_pDoc->m_pModels[16];
    EXPECT_EQ(m_pDoc->m_pModelInfo->m_strName, model.m_strName);
    EXPECT_EQ(m_pDoc->m_pModelInfo->m_nAnalogInputsCopy, model.m_nAnalogInputs);
    EXPECT_EQ(m_pDoc->m_pModelInfo->m_nZ, 4);  // a clone's Z
    EXPECT_EQ(m_pDoc->m_pModelInfo->m_nDR, 0);

    // Sets index, code and station number but leaves the model record alone, so m_pModelInfo still
    // describes model 16 while the index is already 30.
    m_pView->SetDeviceModel(30, 42);
    EXPECT_EQ(m_pDoc->m_nModelIndex, 30);
    EXPECT_EQ(m_pDoc->m_nModelCode, 0x70);
    EXPECT_EQ(m_pDoc->m_nStationNo, 42);
    EXPECT_EQ(m_pDoc->m_pModelInfo->m_strName, model.m_strName);  // only the model check replaces it
    // Index 31 is past the end of the list, and the code becomes 0.
    m_pView->SetDeviceModel(31, 1);
    EXPECT_EQ(m_pDoc->m_nModelCode, 0);
    EXPECT_TRUE(m_pDoc->IsModified());
}

// The shipped catalogue: one model per model code of the edition, with counts that follow the code's
// capability bits and the element ranges of each series.
TEST_F(ModelCatalogueTest, ShippedCatalogueFollowsTheModelCodes) {
    // Reads the catalogue from the source tree, so the test covers the files as they are kept
    // there.
    const wxString strDataDir = wxString(RH5_SOURCE_DIR) + "/data";
    ModelCatalogue series[2];
    CMessageDlg dlgMessage;
    ASSERT_TRUE(ReadModelCatalogue(strDataDir, MODEL_SERIES_300, series[0], dlgMessage));
    ASSERT_TRUE(ReadModelCatalogue(strDataDir, MODEL_SERIES_200, series[1], dlgMessage));
    // Both sizes are checked fatally, because the loop uses one index for the code list, both
    // series and the texts.
    ASSERT_EQ(series[0].m_models.size(), VaskCodes().size());
    ASSERT_EQ(series[1].m_models.size(), VaskCodes().size());

    for (size_t i = 0; i < VaskCodes().size(); ++i) {
        const int nCode = VaskCodes()[i];
        const CModelInfo& full = series[0].m_models[i];
        const CModelInfo& small = series[1].m_models[i];
        SCOPED_TRACE(testing::Message() << full.m_strName << " 0x" << std::hex << nCode);
        EXPECT_EQ(small.m_strName, full.m_strName);
        EXPECT_TRUE(series[0].m_texts[i].Contains(full.m_strName));
        // These rules hold for both series. Code 0x16, for example, needs P blocks, no link
        // blocks, some analog inputs, text displays, 4 keys, 12 inputs and 8 outputs.
        for (const CModelInfo* pModel : {&full, &small}) {
            const CModelInfo& m = *pModel;
            // Comparing two truth values checks both directions: a model with the bit must have
            // the blocks, and one without it must have none. The parentheses around the mask are
            // needed, since != binds tighter than &.
            EXPECT_EQ(m.m_nPwm > 0, (nCode & 0x04) != 0) << "P blocks";
            EXPECT_EQ(m.m_nL > 0, (nCode & 0x20) != 0) << "link blocks";
            // The sense is reversed here: the bit set means that the count is zero.
            EXPECT_EQ(m.m_nAnalogInputs == 0, (nCode & 0x08) != 0) << "analog inputs";
            EXPECT_EQ(m.m_nH > 0, (nCode & 0x02) != 0) << "text displays need the display";
            EXPECT_EQ(m.m_nZ, nCode & 0x02 ? 4 : 0) << "keys";
            EXPECT_EQ(m.m_nInputs, nCode & 0x10 ? 12 : 8) << "the large panel has more inputs";
            EXPECT_EQ(m.m_nOutputs, nCode & 0x10 ? 8 : 4) << "and more outputs";
            EXPECT_LE(m.m_nAnalogInputs, m.m_nInputs);
            EXPECT_LE(m.m_nFastInputs, m.m_nInputs);
        }
        // The 200-line series has the reduced element set.
        for (int n : {small.m_nMarkers, small.m_nTimers, small.m_nCounters, small.m_nRtc,
                      small.m_nComparators, small.m_nH})
            EXPECT_LE(n, 15);
        EXPECT_LE(small.m_nPwm, 1);
        for (int n : {small.m_nNMarkers, small.m_nShift, small.m_nAS, small.m_nMD, small.m_nPID, small.m_nMX,
                      small.m_nAR, small.m_nDR})
            EXPECT_EQ(n, 0);
    }

    // Every description line fits its 41 characters, so the reader cut nothing.
    std::ifstream file(CatalogueDescriptionPath(strDataDir).ToStdString());
    std::string strLine;
    int nLines = 0;
    // getline removes only "\n", so a carriage return would count towards the length of the line.
    while (std::getline(file, strLine)) {
        ++nLines;
        EXPECT_LE(strLine.size(), size_t(CATALOGUE_LINE_CHARS)) << "line " << nLines;
    }
    // The count line plus 11 lines for each of the 31 models makes 342. This also catches a file
    // that couldn't be opened, for which the loop above would check nothing and leave the number
    // at 0.
    EXPECT_EQ(nLines, 1 + CATALOGUE_TEXT_LINES * int(VaskCodes().size()));
}

}  // namespace
