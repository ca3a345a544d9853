#pragma once
// Where on the screen a banner sits.

namespace services {

enum class AdPosition { Top, Bottom };

}  // namespace services
