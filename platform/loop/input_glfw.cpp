// GLFW's keys and events turned into the framework's key codes and typed characters.
#include <GLFW/glfw3.h>

#include "platform/loop/input.h"
#include "platform/loop/input_glfw.h"

namespace {
// The keys with a code of their own beyond letters, digits and F1 to F12, and the character
// each queues on a press or a repeat (0: none).
struct GlfwKeyRow {
    int glfwKey;
    int code;
    int typed;
};
constexpr int kSpecial = kInputSpecialCharBase;
constexpr GlfwKeyRow kGlfwKeys[] = {
    {GLFW_KEY_BACKSPACE, kKeyBackspace, kKeyBackspace},
    {GLFW_KEY_TAB, kKeyTab, kKeyTab},
    {GLFW_KEY_ENTER, kKeyEnter, kKeyEnter},
    {GLFW_KEY_KP_ENTER, kKeyEnter, kKeyEnter},
    {GLFW_KEY_ESCAPE, kKeyEscape, kKeyEscape},
    {GLFW_KEY_SPACE, kKeySpace, 0},
    {GLFW_KEY_PAGE_UP, kKeyPageUp, kSpecial + kKeyPageUp},
    {GLFW_KEY_PAGE_DOWN, kKeyPageDown, kSpecial + kKeyPageDown},
    {GLFW_KEY_END, kKeyEnd, kSpecial + kKeyEnd},
    {GLFW_KEY_HOME, kKeyHome, kSpecial + kKeyHome},
    {GLFW_KEY_LEFT, kKeyLeft, kSpecial + kKeyLeft},
    {GLFW_KEY_UP, kKeyUp, kSpecial + kKeyUp},
    {GLFW_KEY_RIGHT, kKeyRight, kSpecial + kKeyRight},
    {GLFW_KEY_DOWN, kKeyDown, kSpecial + kKeyDown},
    {GLFW_KEY_INSERT, kKeyInsert, kSpecial + kKeyInsert},
    {GLFW_KEY_DELETE, kKeyDelete, kKeyDeleteChar},
};

const GlfwKeyRow* RowOfGlfwKey(int glfwKey)
{
    for (const GlfwKeyRow& row : kGlfwKeys)
        if (row.glfwKey == glfwKey) return &row;
    return nullptr;
}
}  // namespace

int InputKeyCodeOfGlfwKey(int glfwKey)
{
    // Letters and digits are their upper-case character codes, which GLFW shares.
    if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z) return glfwKey;
    if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9) return glfwKey;
    if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F12) return kKeyF1 + (glfwKey - GLFW_KEY_F1);
    // Any other key gets no code: the GLFW numbers of punctuation are the codes of Right, Insert
    // and Delete, so passing them on would make "." act as Delete.
    const GlfwKeyRow* row = RowOfGlfwKey(glfwKey);
    return row != nullptr ? row->code : 0;
}

int InputCharOfGlfwKey(int glfwKey)
{
    const GlfwKeyRow* row = RowOfGlfwKey(glfwKey);
    return row != nullptr ? row->typed : 0;
}

namespace {
// The GLFW keys seen down, since two keys can give one code (Enter and keypad Enter): the code
// is held while any key that gives it is down. Only keys of the table share a code.
bool glfwKeyDown[GLFW_KEY_LAST + 1];

bool AnotherKeyHoldsCode(int glfwKey, int code)
{
    for (const GlfwKeyRow& row : kGlfwKeys)
        if (row.glfwKey != glfwKey && row.code == code && glfwKeyDown[row.glfwKey]) return true;
    return false;
}

// A code pressed while not held starts afresh: marks left from before a dialog, which may have
// taken their releases, no longer count.
void ForgetKeysOfCode(int code)
{
    for (const GlfwKeyRow& row : kGlfwKeys)
        if (row.code == code) glfwKeyDown[row.glfwKey] = false;
}
}  // namespace

void InputGlfwKeyEvent(int glfwKey, int action)
{
    const int code = InputKeyCodeOfGlfwKey(glfwKey);
    const bool known = glfwKey >= 0 && glfwKey <= GLFW_KEY_LAST;
    if (action == GLFW_RELEASE) {
        if (known) glfwKeyDown[glfwKey] = false;
        if (code != 0 && !AnotherKeyHoldsCode(glfwKey, code)) InputKeyReleased(code);
        return;
    }
    // A repeat queues the special character again but counts no new hit, unless the key is not held
    // here: its release went to a dialog, and GLFW, which still holds it, reports a press as a repeat.
    if (code != 0 && (action == GLFW_PRESS || !InputKeyDown(code))) {
        if (!InputKeyDown(code)) ForgetKeysOfCode(code);
        InputKeyPressed(code);
    }
    if (known && code != 0) glfwKeyDown[glfwKey] = true;
    const int typed = InputCharOfGlfwKey(glfwKey);
    if (typed != 0) InputCharTyped(typed);
}

void InputGlfwCharEvent(unsigned codepoint)
{
    if (codepoint < 32 || codepoint == 127) return;
    InputCharTyped(static_cast<int>(codepoint));
}

void InputGlfwMouseButtonEvent(int glfwButton, int action)
{
    if (glfwButton != GLFW_MOUSE_BUTTON_LEFT) return;
    if (action == GLFW_PRESS)
        InputKeyPressed(kKeyMouseLeft);
    else if (action == GLFW_RELEASE)
        InputKeyReleased(kKeyMouseLeft);
}

namespace {
void OnKey(GLFWwindow*, int key, int /*scancode*/, int action, int /*mods*/) { InputGlfwKeyEvent(key, action); }
void OnChar(GLFWwindow*, unsigned codepoint) { InputGlfwCharEvent(codepoint); }
void OnMouseButton(GLFWwindow*, int button, int action, int /*mods*/) { InputGlfwMouseButtonEvent(button, action); }
void OnCursor(GLFWwindow*, double x, double y) { InputMouseMoved(static_cast<float>(x), static_cast<float>(y)); }
}  // namespace

void InputAttachToWindow(GLFWwindow* window)
{
    glfwSetKeyCallback(window, OnKey);
    glfwSetCharCallback(window, OnChar);
    glfwSetMouseButtonCallback(window, OnMouseButton);
    glfwSetCursorPosCallback(window, OnCursor);
}
