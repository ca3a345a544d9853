/*
 * Runs ChoosePageAds over a table of publisher ids and checks both what it returns and how many
 * entries it leaves in the log.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/services/ads/placement/PageAdsChoice.h"

using services::PageAds;

TEST(PageAdsChoice, APublisherIdPicksThePlacementApiAndAnythingElseTheGamesOwnAds) {
    struct Case {
        const char* id;
        PageAds ads;
        bool logged;
    };
    const Case cases[] = {
        {"", PageAds::Local, false},
        {"ca-pub-3940256099942544", PageAds::Placement, false},
        {"ca-pub-", PageAds::Local, true},
        {"ca-pub-12a4", PageAds::Local, true},
        {"pub-3940256099942544", PageAds::Local, true},
        {"ca-pub-1\"><script>", PageAds::Local, true},
        {"ca-pub-123456789012345678901", PageAds::Local, true},  // longer than any the network issues
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        engine::Log log;
        EXPECT_EQ(services::ChoosePageAds(c.id, log), c.ads);
        // An empty id picks Local silently, while a malformed one picks Local and adds exactly one
        // entry.
        EXPECT_EQ(log.Entries().size(), c.logged ? 1u : 0u);
        // Only the id with markup holds this word, so a hit would mean that the refused text was
        // copied into the log.
        for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find("script"), std::string::npos);
    }
}
