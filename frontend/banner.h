// The product word over the instrument panel, in block letters of "[".
#pragma once

// Draw step 12: five lines of 15 characters at (425, 40) to (425, 88), in the colour in force.
void DrawBanner();
