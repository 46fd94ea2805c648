// The product word over the instrument panel, in block letters of "[".
#pragma once

// Five lines of 15 characters from kBanner down, in the colour in force: Render draws it after
// DrawPasteCaption, in the text colour of the button captions.
void DrawBanner();
