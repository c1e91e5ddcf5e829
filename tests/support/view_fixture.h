// Test support: a fresh view of a new program, with the resource library loaded and the full line
// limit, for tests that work on the program store without a frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/rh5ladder_view.h"
#include "platform/ui/res_library.h"
#include "support/test_env.h"

class CViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CResLibrary::Get().Load(TestProgramDir() + "/" + CResLibrary::RES_ARCHIVE_NAME));
        g_nLineLimit = 300;
        m_pView = std::make_unique<CRH5LADDERView>();  // 1.4 MB: never on the stack
    }
    void TearDown() override {
        m_pView.reset();
        g_nLineLimit = 300;
    }

    CRH5LADDERView& View() { return *m_pView; }

    std::unique_ptr<CRH5LADDERView> m_pView;
};
