// The paired order runs every item once, keeps each stream's items in serial order, and lets no item pass
// one that runs alone, in either direction.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/physics/paired_order.h"

namespace {

TEST(PairedOrderTest, StreamsKeepTheirOrderAndNothingPassesAnItemThatRunsAlone) {
    // Item k goes to streams[k]: uneven runs, an item alone at the start, at the end and twice in a row.
    const std::vector<int8_t> streams = {-1, 0,  0, 1, 0, 1, 1, 1, -1, -1, 1, 1, 0,  1, 0, 0,
                                         0,  -1, 2, 3, 0, 2, 2, 3, 1,  3,  3, 3, -1, 3, 2, 0};
    physics::PairedOrder order;
    order.clear();
    for (std::size_t k = 0; k < streams.size(); ++k) order.add(static_cast<int32_t>(k), streams[k]);
    ASSERT_EQ(order.items(), static_cast<int32_t>(streams.size()));

    std::vector<int32_t> ran;
    order.run([&](int32_t item) { ran.push_back(item); });
    ASSERT_EQ(ran.size(), streams.size());
    std::vector<int32_t> place(streams.size(), -1);
    for (std::size_t at = 0; at < ran.size(); ++at) {
        ASSERT_EQ(place[static_cast<std::size_t>(ran[at])], -1) << "item " << ran[at] << " ran twice";
        place[static_cast<std::size_t>(ran[at])] = static_cast<int32_t>(at);
    }
    for (std::size_t a = 0; a < streams.size(); ++a) {
        for (std::size_t b = a + 1; b < streams.size(); ++b) {
            // Items of one stream, and any item with one that runs alone, keep their serial order.
            const bool ordered = streams[a] == streams[b] || streams[a] < 0 || streams[b] < 0;
            if (ordered) {
                EXPECT_LT(place[a], place[b]) << "items " << a << " and " << b;
            }
        }
    }
    // The streams do run side by side: item 3 (stream 1) comes before item 2 (stream 0), and with all four
    // streams in one stretch, item 24 (stream 1) before item 18 (stream 2).
    EXPECT_LT(place[3], place[2]);
    EXPECT_LT(place[24], place[18]);
}

} // namespace
