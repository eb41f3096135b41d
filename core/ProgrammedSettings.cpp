/*
 * Tells which settings programming writes: a row with a reaction, and a subscriber or test time
 * only when such a row uses it.
 */
#include "core/ProgrammedSettings.h"

#include "core/DeviceImage.h"

namespace daverar {

bool rowIsProgrammed(const ReactionRow& row, const ItemLists& lists) {
  return !row.reaction.empty() && lookupListText(lists.reactions, row.reaction) != kNoReactionPosition;
}

bool subscriberIsCalled(const DialerSettings& s, const ItemLists& lists, int k) {
  for (const ReactionRow& row : s.reactions) {
    // As the encoder reads a target: only the digit after the two-letter prefix counts.
    if (rowIsProgrammed(row, lists) && row.target.size() >= 3 && row.target[2] == static_cast<char>('0' + k))
      return true;
  }
  return false;
}

bool testTimeIsUsed(const DialerSettings& s, const ItemLists& lists, int j) {
  for (const ReactionRow& row : s.reactions) {
    if (!rowIsProgrammed(row, lists)) continue;
    // The row's event text becomes its position in the events list, then an event code; without a
    // code the row uses no test time.
    const std::optional<EventCode> event = eventCodeAt(lookupListText(lists.events, row.event));
    if (event && testTimeOf(*event) == j) return true;
  }
  return false;
}

}  // namespace daverar
