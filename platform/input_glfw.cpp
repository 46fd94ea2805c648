// GLFW's keys and events turned into the framework's key codes and typed characters.
#include <GLFW/glfw3.h>

#include "platform/input.h"

int InputKeyCodeOfGlfwKey(int glfwKey)
{
    // Letters and digits are their upper-case character codes, which GLFW shares.
    if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z) return glfwKey;
    if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9) return glfwKey;
    if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F12) return kKeyF1 + (glfwKey - GLFW_KEY_F1);
    switch (glfwKey) {
    case GLFW_KEY_BACKSPACE: return kKeyBackspace;
    case GLFW_KEY_TAB: return kKeyTab;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER: return kKeyEnter;
    case GLFW_KEY_ESCAPE: return kKeyEscape;
    case GLFW_KEY_SPACE: return kKeySpace;
    case GLFW_KEY_PAGE_UP: return kKeyPageUp;
    case GLFW_KEY_PAGE_DOWN: return kKeyPageDown;
    case GLFW_KEY_END: return kKeyEnd;
    case GLFW_KEY_HOME: return kKeyHome;
    case GLFW_KEY_LEFT: return kKeyLeft;
    case GLFW_KEY_UP: return kKeyUp;
    case GLFW_KEY_RIGHT: return kKeyRight;
    case GLFW_KEY_DOWN: return kKeyDown;
    case GLFW_KEY_INSERT: return kKeyInsert;
    case GLFW_KEY_DELETE: return kKeyDelete;
    // Punctuation keys share numbers with Right, Insert and Delete in GLFW, so they get no code.
    default: return 0;
    }
}

int InputCharOfGlfwKey(int glfwKey)
{
    switch (glfwKey) {
    case GLFW_KEY_BACKSPACE: return kKeyBackspace;
    case GLFW_KEY_TAB: return kKeyTab;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER: return kKeyEnter;
    case GLFW_KEY_ESCAPE: return kKeyEscape;
    case GLFW_KEY_DELETE: return kKeyDeleteChar;
    case GLFW_KEY_PAGE_UP:
    case GLFW_KEY_PAGE_DOWN:
    case GLFW_KEY_END:
    case GLFW_KEY_HOME:
    case GLFW_KEY_LEFT:
    case GLFW_KEY_UP:
    case GLFW_KEY_RIGHT:
    case GLFW_KEY_DOWN:
    case GLFW_KEY_INSERT: return kInputSpecialCharBase + InputKeyCodeOfGlfwKey(glfwKey);
    default: return 0;
    }
}

void InputGlfwKeyEvent(int glfwKey, int action)
{
    const int code = InputKeyCodeOfGlfwKey(glfwKey);
    if (action == GLFW_RELEASE) {
        if (code != 0) InputKeyReleased(code);
        return;
    }
    // A repeat queues the special character again but counts no new hit, unless the key is not held
    // here: its release went to a dialog, and GLFW, which still holds it, reports a press as a repeat.
    if (code != 0 && (action == GLFW_PRESS || !InputKeyDown(code))) InputKeyPressed(code);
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
