# Precompiled headers: the class library's, the test framework's and the standard library's headers are
# most of what a source file costs to compile, and they never change between builds. Each set is
# compiled once per target. The sets hold only headers from outside the project, so editing one of
# the system's own headers rebuilds exactly what includes it, as without them.

set(RH5_PCH_STD
    <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
    <fstream> <functional> <iterator> <map> <memory> <mutex> <optional> <span> <string> <string_view>
    <thread> <utility> <vector>)

# The window-free library sees wxBase alone, so its set has no window header: window code that creeps
# into those folders still fails to build.
set(RH5_PCH_BASE ${RH5_PCH_STD} <wx/string.h> <wx/filename.h>)
set(RH5_PCH_WINDOWS ${RH5_PCH_STD} <wx/wx.h> <wx/xrc/xmlres.h> <wx/docview.h> <wx/odcombo.h> <wx/grid.h>
    <wx/dcbuffer.h>)
set(RH5_PCH_TEST <gtest/gtest.h>)

# rh5_precompile(target BASE|WINDOWS [TEST] [SHARED]): the window-free or the window set, with the test
# framework's header for a test program. SHARED targets of one set are compiled with the same flags,
# so the first of them compiles the set and the others reuse it.
#
# Only clang builds precompile. With GCC 12 the headers' std::string code inlined from a precompiled
# header raises -Wstringop-overflow, -Warray-bounds and -Wrestrict false positives that the same code
# included as text does not, and warnings are errors; GCC builds include the headers as text.
function(rh5_precompile target set)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        return()
    endif()
    set(headers ${RH5_PCH_${set}})
    set(kind ${set})
    if("TEST" IN_LIST ARGN)
        list(APPEND headers ${RH5_PCH_TEST})
        string(APPEND kind _TEST)
    endif()
    get_property(owner GLOBAL PROPERTY RH5_PCH_OWNER_${kind})
    if("SHARED" IN_LIST ARGN AND owner)
        target_precompile_headers(${target} REUSE_FROM ${owner})
        return()
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
    if("SHARED" IN_LIST ARGN)
        set_property(GLOBAL PROPERTY RH5_PCH_OWNER_${kind} ${target})
    endif()
endfunction()
