#include <gtest/gtest.h>

#include <vector>

#include "platform/loop/input.h"
#include "platform/loop/input_glfw.h"

namespace {

// GLFW's key numbers and actions, as its callbacks pass them.
constexpr int kPress = 1, kRelease = 0, kRepeat = 2;
constexpr int kGlfwMouseLeft = 0, kGlfwMouseRight = 1;

class Input : public ::testing::Test {
protected:
    void SetUp() override { InputReset(); }
    void TearDown() override { InputReset(); }
    static std::vector<int> Drain()
    {
        std::vector<int> chars;
        for (int c = InputNextChar(); c != 0; c = InputNextChar()) chars.push_back(c);
        return chars;
    }
};

struct KeyCase {
    const char* name;
    int glfwKey;
    int code;       // the framework's key code, 0 for none
    int typedChar;  // queued by the key itself on press and repeat, 0 for none
};

const KeyCase kKeys[] = {
    {"A", 65, 65, 0},
    {"Z", 90, 90, 0},
    {"0", 48, 48, 0},
    {"9", 57, 57, 0},
    {"Space", 32, 32, 0},
    {"Backspace", 259, 8, 8},
    {"Tab", 258, 9, 9},
    {"Enter", 257, 13, 13},
    {"Keypad Enter", 335, 13, 13},
    {"Escape", 256, 27, 27},
    {"Page Up", 266, 33, 65536 + 33},
    {"Page Down", 267, 34, 65536 + 34},
    {"End", 269, 35, 65536 + 35},
    {"Home", 268, 36, 65536 + 36},
    {"Left", 263, 37, 65536 + 37},
    {"Up", 265, 38, 65536 + 38},
    {"Right", 262, 39, 65536 + 39},
    {"Down", 264, 40, 65536 + 40},
    {"Insert", 260, 45, 65536 + 45},
    {"Delete", 261, 46, 127},
    {"F1", 290, 112, 0},
    {"F2", 291, 113, 0},
    {"F5", 294, 116, 0},
    {"F9", 298, 120, 0},
    {"F12", 301, 123, 0},
    // Punctuation shares its GLFW numbers with Right, Insert and Delete: it must not pose as them.
    {"Apostrophe", 39, 0, 0},
    {"Minus", 45, 0, 0},
    {"Period", 46, 0, 0},
    {"Comma", 44, 0, 0},
    {"Left Shift", 340, 0, 0},
};

TEST_F(Input, GlfwKeysMapToTheFrameworkCodesAndTheirTypedCharacters)
{
    for (const KeyCase& k : kKeys) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(InputKeyCodeOfGlfwKey(k.glfwKey), k.code);
        EXPECT_EQ(InputCharOfGlfwKey(k.glfwKey), k.typedChar);
    }
}

TEST_F(Input, APressCountsOneHitAndRepeatsOnlyQueueTheSpecialCharacterAgain)
{
    for (const KeyCase& k : kKeys) {
        if (k.code == 0) continue;
        SCOPED_TRACE(k.name);
        InputReset();
        InputGlfwKeyEvent(k.glfwKey, kPress);
        InputGlfwKeyEvent(k.glfwKey, kRepeat);
        InputGlfwKeyEvent(k.glfwKey, kRepeat);
        EXPECT_EQ(InputKeyHit(k.code), 1);
        EXPECT_TRUE(InputKeyDown(k.code));
        const std::vector<int> expected = k.typedChar ? std::vector<int>(3, k.typedChar) : std::vector<int>{};
        EXPECT_EQ(Drain(), expected);
        InputGlfwKeyEvent(k.glfwKey, kRelease);
        EXPECT_FALSE(InputKeyDown(k.code));
        EXPECT_EQ(InputKeyHit(k.code), 1);
    }
}

TEST_F(Input, HitsCountEveryPressUntilTheUpdateClearsThem)
{
    InputGlfwKeyEvent(291, kPress);
    InputGlfwKeyEvent(291, kRelease);
    InputGlfwKeyEvent(291, kPress);
    InputMouseMoved(320.5f, 12.0f);
    EXPECT_EQ(InputKeyHit(kKeyF2), 2);
    InputClearHits();
    EXPECT_EQ(InputKeyHit(kKeyF2), 0);
    // A key still held and the mouse survive the clearing.
    EXPECT_TRUE(InputKeyDown(kKeyF2));
    EXPECT_EQ(InputMouseX(), 320.5f);
    EXPECT_EQ(InputMouseY(), 12.0f);
}

// After a dialog every key counts as up; GLFW, whose own state still holds the key, reports the
// next press as a repeat, and that repeat counts as the press it is. A held key's repeats do not.
TEST_F(Input, ARepeatOfAKeyNotHeldCountsAsAPress)
{
    InputGlfwKeyEvent(300, kPress);
    InputGlfwMouseButtonEvent(kGlfwMouseLeft, kPress);
    InputClearHits();
    InputForgetHeldKeys();
    EXPECT_FALSE(InputKeyDown(kKeyF11));
    EXPECT_FALSE(InputKeyDown(kKeyMouseLeft));
    InputGlfwKeyEvent(300, kRepeat);
    EXPECT_EQ(InputKeyHit(kKeyF11), 1);
    EXPECT_TRUE(InputKeyDown(kKeyF11));
    InputGlfwKeyEvent(300, kRepeat);
    EXPECT_EQ(InputKeyHit(kKeyF11), 1);
}

// Enter and keypad Enter give one code, which stays held while either key is down: a tap of one
// while the other is held adds its own press, and the held key's repeats add none.
TEST_F(Input, ACodeIsHeldWhileAnyKeyThatGivesItIsDown)
{
    constexpr int kGlfwEnter = 257, kGlfwKeypadEnter = 335;
    InputGlfwKeyEvent(kGlfwEnter, kPress);
    InputGlfwKeyEvent(kGlfwKeypadEnter, kPress);
    InputGlfwKeyEvent(kGlfwKeypadEnter, kRelease);
    EXPECT_TRUE(InputKeyDown(kKeyEnter));
    EXPECT_EQ(InputKeyHit(kKeyEnter), 2);
    InputClearHits();
    InputGlfwKeyEvent(kGlfwEnter, kRepeat);
    EXPECT_EQ(InputKeyHit(kKeyEnter), 0);
    InputGlfwKeyEvent(kGlfwEnter, kRelease);
    EXPECT_FALSE(InputKeyDown(kKeyEnter));

    // Keypad Enter's release lost to a dialog: it no longer holds the code once Enter is pressed.
    InputGlfwKeyEvent(kGlfwKeypadEnter, kPress);
    InputForgetHeldKeys();
    InputGlfwKeyEvent(kGlfwEnter, kPress);
    InputGlfwKeyEvent(kGlfwEnter, kRelease);
    EXPECT_FALSE(InputKeyDown(kKeyEnter));
}

TEST_F(Input, TheLeftMouseButtonIsKeyCodeOne)
{
    InputGlfwMouseButtonEvent(kGlfwMouseRight, kPress);
    EXPECT_EQ(InputKeyHit(kKeyMouseLeft), 0);
    InputGlfwMouseButtonEvent(kGlfwMouseLeft, kPress);
    EXPECT_EQ(InputKeyHit(kKeyMouseLeft), 1);
    EXPECT_TRUE(InputKeyDown(kKeyMouseLeft));
    InputGlfwMouseButtonEvent(kGlfwMouseLeft, kRelease);
    EXPECT_FALSE(InputKeyDown(kKeyMouseLeft));
}

TEST_F(Input, PrintableCharactersComeAsTheirUnicodeCodesInOrder)
{
    for (unsigned c : {unsigned('y'), 0xE4u, 0x20ACu, unsigned(' ')}) InputGlfwCharEvent(c);
    // Control codes reach the queue only through their keys.
    InputGlfwCharEvent(8);
    InputGlfwCharEvent(127);
    EXPECT_EQ(Drain(), (std::vector<int>{'y', 0xE4, 0x20AC, ' '}));
    EXPECT_EQ(InputNextChar(), 0);
}

TEST_F(Input, AtMostThirtyTwoCharactersAreQueuedPerUpdate)
{
    for (int i = 0; i < 40; ++i) InputGlfwCharEvent('a' + i % 26);
    std::vector<int> first = Drain();
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(first.front(), 'a');
    EXPECT_EQ(first.back(), 'a' + 31 % 26);
    // Reading does not make room: the limit is per update.
    InputGlfwCharEvent('x');
    EXPECT_EQ(InputNextChar(), 0);
    InputClearHits();
    for (int i = 0; i < 32; ++i) InputGlfwKeyEvent(263, kRepeat);
    EXPECT_EQ(Drain().size(), 32u);
}

}  // namespace
