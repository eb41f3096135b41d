// Compiled by the tests, never linked: with a key of the table this builds,
// with a misspelt one it must not (see TextKey).
#include "core/TextTable.h"

const std::string& lookUp(const daverar::TextTable& texts) { return texts.text(DAVERAR_KEY); }
