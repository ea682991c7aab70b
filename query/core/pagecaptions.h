#pragma once
// The captions that label the HTML pages of level 3.20 and later: keys, defaults, and the set a
// database's optional caption table overrides.
#include <array>
#include <QString>

namespace tessik {

struct PageCaptionKey {
    const char* ekey;
    const char* fieldName;
    const char* defaultText;  // HTML, written into pages as it stands
};

inline constexpr int PageCaptionCount = 38;
// In declaration order.
const std::array<PageCaptionKey, PageCaptionCount>& pageCaptionKeys();

} // namespace tessik
