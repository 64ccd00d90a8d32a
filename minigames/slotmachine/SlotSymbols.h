#pragma once
// The reel symbols as pictures: one painted texture per symbol (a pair of cherries, a lemon, an
// orange, a plum, a bell, a BAR plate and a seven), each its own shape and colour with a dark rim,
// registered once for the images on the reels.
#include "minigames/slotmachine/SlotRules.h"

namespace minigames::slotmachine {

// The texture name an image shows for the symbol.
const char* SymbolSprite(Symbol s);
// Paints and registers the symbols' textures (once per process).
void RegisterSymbolSprites();

} // namespace minigames::slotmachine
