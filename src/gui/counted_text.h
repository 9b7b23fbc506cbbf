// Texts with a count in them ("1 line", "18 lines"), in the window's language.
//
// The English texts in the source name the plural ("%n lines"), which a translation gives in
// all the forms its language has. The English window loads no translation, so the singular is
// given beside the source text for it.
#pragma once

#include <QString>
#include <cstdint>

namespace rodida {

// `plural` translated in `context` for the count `n`; where no translation has it, `singular`
// for 1. "%n" in either stands for the count.
QString CountedText(const char* context, const char* plural, const char* singular, int64_t n);

}  // namespace rodida
