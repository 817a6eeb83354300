// Finding a listed file's kind from its name.
#include "viewer/file_kinds.h"

// Kinds are tried in ascending code order and the first match wins; the extension may stand
// anywhere in the name, not just at its end.
uint8_t KindOfName(const Text& name) {
  for (uint8_t kind = KindOldPs; kind <= LastFileKind; ++kind) {
    if (FindFrom(TextFrom(ListedExtensions[kind]), name, 1) != 0) return kind;
  }
  return KindNone;
}

bool IsLibraryKind(uint8_t kind) { return kind >= KindOldPs && kind <= LastLibraryKind; }

bool IsFontKind(uint8_t kind) { return kind == KindOldFont || kind == KindNewFont; }
