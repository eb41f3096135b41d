#include "core/Cp1250.h"

#include <gtest/gtest.h>

using daverar::cp1250EqualsIgnoreCase;

TEST(Cp1250, CaseIsIgnoredForAsciiAndPolishLetters) {
  struct Case { const char* a; const char* b; bool equal; };
  const Case cases[] = {
      {"sms + clip", "SMS + CLIP", true},
      // "łąka żółć ŚĆŃŹĘ" against its other case
      {"\xB3\xB9ka \xBF\xF3\xB3\xE6 \x8C\xC6\xD1\x8F\xCA", "\xA3\xA5KA \xAF\xD3\xA3\xC6 \x9C\xE6\xF1\x9F\xEA", true},
      {"Abonent", "Abonent ", false},  // whole text only
      {"\xD7", "\xF7", false},          // × and ÷ are no letter pair
      {"a", "\xC1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(cp1250EqualsIgnoreCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
}
