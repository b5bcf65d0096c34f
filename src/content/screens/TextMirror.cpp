/*
 * Rewrites the label beside it only when its text differs from the source's.
 */
#include "content/screens/TextMirror.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace td {

void TextMirror::Copy() {
    Text* from = source.Get();
    Text* to = GetComponent<Text>();
    if (from && to && to->text() != from->text()) to->SetText(from->text());
}

} // namespace td
