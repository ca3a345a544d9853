/*
 * Remembers copied text for later reads and hands it to the page.
 */
#include "platform/web/WebClipboard.h"

#include "platform/web/WebPage.h"

namespace engine {

void WebClipboard::SetText(const std::string& utf8) {
    text_ = utf8;
    WebPage::Copy(utf8);
}

}  // namespace engine
