// Test support: where the build put the program directory and the editor, and scratch folders.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string TestProgramDir() {
    const char* psz = std::getenv("RH5_PROGRAM_DIR");
    return psz && *psz ? psz : RH5_PROGRAM_DIR;
}

inline std::string TestExecutable() {
    const char* psz = std::getenv("RH5_EXECUTABLE");
    return psz && *psz ? psz : TestProgramDir() + "/rh5ladder";
}

// A fresh empty folder under the system's temporary folder, removed when the object goes.
class CScratchDir {
public:
    CScratchDir() {
        std::string strTemplate = (std::filesystem::temp_directory_path() / "rh5test-XXXXXX").string();
        m_path = mkdtemp(strTemplate.data());
    }
    ~CScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    CScratchDir(const CScratchDir&) = delete;
    CScratchDir& operator=(const CScratchDir&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    std::string File(const std::string& strName) const { return (m_path / strName).string(); }

private:
    std::filesystem::path m_path;
};
