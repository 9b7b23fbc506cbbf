#include "gui/counted_text.h"

#include <QCoreApplication>
#include <limits>

namespace rodida {

QString CountedText(const char* context, const char* plural, const char* singular, int64_t n) {
  // Qt counts in int: a larger count chooses its form by its last nine digits, which is all a
  // language's plural rule reads, and its own number is written back in.
  constexpr int64_t kLastDigits = 1000000000;
  const bool fits = n >= 0 && n <= std::numeric_limits<int>::max();
  const int choice = fits ? static_cast<int>(n) : static_cast<int>(kLastDigits + n % kLastDigits);
  QString text = QCoreApplication::translate(context, plural, nullptr, choice);
  const QString untranslated = QString(plural).replace("%n", QString::number(choice));
  if (text == untranslated && n == 1) text = QString(singular).replace("%n", "1");
  if (!fits) text.replace(QString::number(choice), QString::number(n));
  return text;
}

}  // namespace rodida
