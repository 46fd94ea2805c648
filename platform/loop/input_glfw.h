// GLFW's keys and window events turned into the input state: private to platform/ (and the
// tests that feed GLFW's numbers), so no other layer sees GLFW.
#pragma once

// The framework key code of a GLFW key, or 0 for a key the program has no code for.
int InputKeyCodeOfGlfwKey(int glfwKey);
// The character queued for a special key press or repeat, or 0 when it queues none.
int InputCharOfGlfwKey(int glfwKey);

// --- The window's events (GLFW actions 0 release, 1 press, 2 repeat), as the callbacks pass them.
void InputGlfwKeyEvent(int glfwKey, int action);
void InputGlfwCharEvent(unsigned codepoint);
void InputGlfwMouseButtonEvent(int glfwButton, int action);
struct GLFWwindow;
// Routes the window's key, character, mouse button and cursor events into the input state.
void InputAttachToWindow(GLFWwindow* window);
