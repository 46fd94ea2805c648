/*
 * Tests clicks against the layout's hit boxes: a left-button hit in this update counts only when
 * the mouse lies strictly inside the box.
 */
#include "frontend/screen_layout.h"

#include "platform/loop/input.h"

bool BoxClicked(const ScreenBox& box)
{
    // No hit means no click, so the mouse is read only after one.
    if (InputKeyHit(kKeyMouseLeft) == 0) return false;
    const float mouseX = InputMouseX();
    const float mouseY = InputMouseY();
    return static_cast<float>(box.x0) < mouseX && mouseX < static_cast<float>(box.x1) &&
           static_cast<float>(box.y0) < mouseY && mouseY < static_cast<float>(box.y1);
}

// Answers the id passed in, or 0.
int ButtonHit(int x, int y, int id) { return BoxClicked(ButtonBox({x, y})) ? id : 0; }

bool TextFieldHit(int x, int y) { return BoxClicked(TextFieldBox({x, y})); }
