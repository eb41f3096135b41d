#pragma once
// Which settings programming gives the dialer. The encoder writes a reaction
// row only when it has a reaction, a subscriber's number only when such a row
// calls the subscriber, and a test time only when such a row's event is that
// time; everything else the dialer keeps empty. A verification uses these to
// tell an expected difference from a real one.

#include "core/DialerSettings.h"

namespace daverar {

// Row `row` has a reaction other than the list's "no reaction".
bool rowIsProgrammed(const ReactionRow& row, const ItemLists& lists);
// A programmed row names subscriber k (1..8) as its target.
bool subscriberIsCalled(const DialerSettings& settings, const ItemLists& lists, int k);
// A programmed row's event is test time j (0 = A .. 7 = H).
bool testTimeIsUsed(const DialerSettings& settings, const ItemLists& lists, int j);

}  // namespace daverar
