// The product word over the instrument panel, in block letters of "[".
#pragma once

// Five lines of 15 characters at (425, 40) to (425, 88), in the colour in force: Render draws it
// after DrawPasteCaption, in the text colour of the button captions.
void DrawBanner();
