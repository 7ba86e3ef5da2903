/*
 * Checks that a row centres its active children by width and spacing, and lays them out again on
 * the next frame after a child is hidden or resized.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/RectTransform.h"

namespace medley {
namespace {

TEST(HorizontalLayout, CentresActiveChildrenInOrderAndFollowsResizes) {
    std::vector<RectTransform*> kids;
    HeadlessRunner runner([&](Scene& s) {
        RectTransform& row = RectTransform::Create(s, "row", nullptr);
        row.SetSizeDelta({600, 100});
        for (float w : {100.0f, 120.0f, 100.0f}) {
            RectTransform& kid = RectTransform::Create(s, "kid", &row.transform());
            kid.SetSizeDelta({w, 100});
            kids.push_back(&kid);
        }
        row.gameObject().AddComponent<HorizontalLayout>().spacing = 10.0f;
    });
    runner.Step();
    // The widths and two gaps make 340, so the row starts at -170 and the first centre is at -170
    // + 50 = -120.
    EXPECT_EQ(kids[0]->anchoredPosition(), glm::vec2(-120, 0));
    EXPECT_EQ(kids[1]->anchoredPosition(), glm::vec2(0, 0));
    EXPECT_EQ(kids[2]->anchoredPosition(), glm::vec2(120, 0));

    kids[1]->gameObject().SetActive(false);
    kids[0]->SetSizeDelta({135, 135});
    runner.Step();
    // Now 135 + 10 + 100 = 245, starting at -122.5, so the centres are -55 and 72.5.
    EXPECT_EQ(kids[0]->anchoredPosition(), glm::vec2(-55, 0)) << "hidden children take no room";
    EXPECT_EQ(kids[2]->anchoredPosition(), glm::vec2(72.5f, 0));
}

}  // namespace
}  // namespace medley
