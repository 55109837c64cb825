// The page places its radio items by the form reader's statement of the rule
// (common/form_description.py); the windows by common/radio_layout.h. The two
// agree on the form's own groups at 96, 120 and 144 dots per inch and on a
// sweep of other sizes.
#include "common/radio_layout.h"
#include "reader_radio_places.h"

#include <gtest/gtest.h>

namespace {

TEST(RadioLayout, TheFormReaderPlacesItemsAsTheWindowsDo)
{
    for (const RadioPlaceCase& row : kReaderRadioPlaces) {
        const RadioItemPlace place = RadioItemPlaceIn(
            row.groupWidth, row.groupHeight, row.fontHeight, row.columns, row.count, row.index);
        EXPECT_EQ(place.left, row.place.left)
            << row.groupWidth << "x" << row.groupHeight << " item " << row.index;
        EXPECT_EQ(place.top, row.place.top)
            << row.groupWidth << "x" << row.groupHeight << " item " << row.index;
        EXPECT_EQ(place.width, row.place.width)
            << row.groupWidth << " wide, " << row.columns << " columns";
        EXPECT_EQ(place.height, row.place.height)
            << row.groupHeight << " high, " << row.count << " items";
    }
}

TEST(RadioLayout, ArrowKeysGoRoundTheItems)
{
    EXPECT_EQ(NextRadioItem(0, 1, 3), 1);
    EXPECT_EQ(NextRadioItem(2, 1, 3), 0);
    EXPECT_EQ(NextRadioItem(0, -1, 3), 2);
    EXPECT_EQ(NextRadioItem(0, -1, 1), 0);
}

} // namespace
