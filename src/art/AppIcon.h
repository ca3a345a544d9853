#pragma once
// The app's icon for a phone's home screen: the ace of spades over a card back on the table's felt.
// The felt fills the whole square and the cards keep inside its middle four fifths, so a launcher that
// cuts the icon to a circle or a rounded square loses nothing but felt.

#include "platform/render/Image.h"

namespace engine {

// The icon as a `size` x `size` picture, opaque everywhere. Throws std::invalid_argument unless
// 128 <= size <= 1024.
Image AppIcon(int size);

}  // namespace engine
