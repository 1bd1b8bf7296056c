// Entry point of every test executable (the programs are built with -municode).
#include <gtest/gtest.h>

#include "support/TestSupport.h"

int wmain(int argc, wchar_t** argv) {
    testing::InitGoogleTest(&argc, argv);
    testsupport::InstallUnexpectedBoxHandler();
    return RUN_ALL_TESTS();
}
