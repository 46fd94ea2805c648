/*
 * Starts the real program three ways and checks how the process behaves. With a display, it opens
 * at kKloxWindowWidth by kKloxWindowHeight, draws header and status glyph pixels at exact
 * positions on the top bar, and exits with 0 after a close request. With both display variables
 * given no value, it must exit with 1 after writing a single stderr line that names klox. With
 * OpenAL Soft given an unknown backend, it must keep running and print exactly one line of its
 * own.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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

    // Every glyph pixel lands exactly: the top rows of "P" of the header at (0, -1) and of "S" of
    // "Standby..." at (473, -1) in the status colour by its integer parts, on the top bar.
    const KloxRgb text{128, 128, 128}, status{171, 37, 104}, bar{38, 38, 38};
    KloxPicture shot;
    // The first captures may not show text yet, so this polls until the header's "P" colour
    // appears at (3, 1). The assignment inside the lambda keeps that frame in shot, so the checks
    // below read the same frame that passed the wait.
    ASSERT_TRUE(WaitUntil([&] { return (shot = klox.Capture()).At(3, 1) == text; }, 5.0)) << klox.StdErr();
    const struct {
        int x, y;
        KloxRgb colour;
    } pixels[] = {
        {2, 1, bar}, {3, 1, text}, {6, 1, text}, {7, 1, bar}, {3, 2, text}, {4, 2, bar}, {7, 2, text},
        {476, 1, bar}, {477, 1, status}, {480, 1, status}, {481, 1, bar}, {476, 2, status}, {477, 2, bar},
    };
    // Text and bar colours alternate one pixel apart, so a glyph drawn with filtering, blending or
    // a one-pixel shift would smear into a neighbour and fail here.
    for (const auto& p : pixels) EXPECT_EQ(shot.At(p.x, p.y), p.colour) << "at " << p.x << ", " << p.y;
    ASSERT_TRUE(klox.RequestClose());
    EXPECT_EQ(klox.WaitExit(), 0) << klox.StdErr();
}

TEST(Window, WithoutADisplayReportsOneLineAndExitsWithCodeOne)
{
    KloxProcess klox;
    KloxStartOptions noDisplay;
    // Both variables are set to nullopt, so the program finds neither an X11 nor a Wayland
    // display.
    noDisplay.environment = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
    ASSERT_TRUE(klox.Start(noDisplay));
    EXPECT_EQ(klox.WaitExit(), 1);
    const std::string err = klox.StdErr();
    ASSERT_FALSE(err.empty());
    // The only newline sits at the last character, so stderr holds exactly one line and that line
    // is complete.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    EXPECT_NE(err.find("klox"), std::string::npos) << err;
}

TEST(Window, WithoutASoundDeviceSaysSoOnceAndRunsSilent)
{
    KloxProcess klox;
    KloxStartOptions noBackend;
    // A backend list that names no backend of OpenAL Soft: no device can open.
    noBackend.environment = {{"ALSOFT_DRIVERS", "no-such-backend"}};
    ASSERT_TRUE(klox.Start(noBackend));
    ASSERT_TRUE(klox.WaitForWindow()) << klox.StdErr();
    klox.WaitFrames(20);
    EXPECT_TRUE(klox.Running());
    ASSERT_TRUE(klox.RequestClose());
    EXPECT_EQ(klox.WaitExit(), 0) << klox.StdErr();

    std::vector<std::string> ownLines;
    std::istringstream err(klox.StdErr());
    // rfind with start 0 is a prefix test. Other stderr lines, such as the library's, are not
    // counted, so only the program's own messages must be this single line.
    for (std::string line; std::getline(err, line);)
        if (line.rfind("klox: ", 0) == 0) ownLines.push_back(line);
    EXPECT_EQ(ownLines, std::vector<std::string>{"klox: no sound device could be opened; running silent"})
        << klox.StdErr();
}
