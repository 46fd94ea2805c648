#include <gtest/gtest.h>

#include "tests/e2e/e2e_support.h"

TEST(Window, OpensAtItsSizeAndClosesWithExitCodeZero)
{
    KloxProcess klox;
    ASSERT_TRUE(klox.Start());
    ASSERT_TRUE(klox.WaitForWindow()) << klox.StdErr();
    int width = 0, height = 0;
    klox.WindowSize(width, height);
    EXPECT_EQ(width, kKloxWindowWidth);
    EXPECT_EQ(height, kKloxWindowHeight);
    klox.WaitFrames(10);
    EXPECT_TRUE(klox.Running());
    ASSERT_TRUE(klox.RequestClose());
    EXPECT_EQ(klox.WaitExit(), 0) << klox.StdErr();
}

TEST(Window, WithoutADisplayReportsOneLineAndExitsWithCodeOne)
{
    KloxProcess klox;
    KloxStartOptions noDisplay;
    noDisplay.environment = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
    ASSERT_TRUE(klox.Start(noDisplay));
    EXPECT_EQ(klox.WaitExit(), 1);
    const std::string err = klox.StdErr();
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    EXPECT_NE(err.find("klox"), std::string::npos) << err;
}
